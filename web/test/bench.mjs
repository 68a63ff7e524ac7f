// Prints the bench page's figures, measured in headless Chromium (SwiftShader) at a phone's shape.
// usage: node web/test/bench.mjs BUILD_FOLDER
import { openPage, sleep, startBrowser } from "./browser.mjs";

const { browser, base, close } = await startBrowser(process.argv[2]);
try {
  const page = await openPage(browser, `${base}bench.html`);
  let figures;
  for (const end = Date.now() + 180000; !figures && Date.now() < end; await sleep(500))
    figures = await page.evaluate(() => window.benchFigures);
  console.log(JSON.stringify(figures ?? { error: "no figures within 180 s" }, null, 1));
  if (!figures || figures.error) process.exitCode = 1;
} finally {
  await close();
}
