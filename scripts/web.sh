#!/usr/bin/env bash
# The browser build on WebGL2.
#   bash scripts/web.sh                   installs what is missing and builds build-web/
#   bash scripts/web.sh serve [PORT] [--lan]   serves build-web/ on 127.0.0.1 (with --lan on 0.0.0.0, over HTTPS)
#   bash scripts/web.sh test              tests the server, builds, then runs the headless Chromium test
#   bash scripts/web.sh bench             builds, then prints the bench page's figures
#   bash scripts/web.sh cache             prints the folder of the built libraries
# The libraries come from Debian source packages (apt checks their checksums) and are built once
# into ~/.cache/arena-web/<key>, the key naming their versions and the compiler's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Exact source versions: a new one builds a new cache folder.
sources=(bullet=3.24+dfsg-2 imgui=1.86+ds-1 sqlite3=3.40.1-2+deb12u2 libsdl2=2.26.5+dfsg-1 zlib=1:1.2.13.dfsg-1
         recastnavigation=1.6.0+dfsg-3)
# Suites whose sources are read: bookworm's, and testing's for recastnavigation, whose bookworm
# source files are no longer in the archive.
suites=(bookworm forky)
flags=(-O2) # no threads: the page runs wherever a browser loads it, isolated or not
recipe=1 # raised whenever a library's build below changes, so the cache is built anew

export NODE_PATH=/usr/share/nodejs # emcc's optimiser needs acorn from there

say() { echo "web: $*" >&2; }

install_tools() {
    local packages=(emscripten chromium dpkg-dev tcl python3-fonttools openssl) missing=() package
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

cache_key() {
    local emcc_version
    emcc_version=$(emcc --version | sed -n '1s/.*) //p')
    echo "${sources[*]} emcc-$emcc_version ${flags[*]} recipe-$recipe" | sha256sum | cut -c1-16
}

# apt with a list of its own (deb-src lines over the system's own mirror) and its own state
# folders: the system's apt configuration is read for the mirror only, never changed.
private_apt() {
    local dir=$1
    mkdir -p "$dir"/lists/partial "$dir"/cache/archives/partial "$dir"/parts "$dir"/preferences
    local mirror suite
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { for (i = 2; i <= NF; ++i) if ($i ~ /:\/\//) { print $i; exit } }' /etc/apt/sources.list)
    : > "$dir/sources.list"
    for suite in "${suites[@]}"; do
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >> "$dir/sources.list"
    done
    apt_options=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/parts"
                 -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache"
                 -o "Dir::Etc::PreferencesParts=$dir/preferences" -o "APT::Sandbox::User=root")
    apt-get "${apt_options[@]}" update -qq
}

# Each source package's files, checked by apt against the archive's signed index.
fetch_sources() {
    local dir=$1 source package
    mkdir -p "$dir/files"
    private_apt "$dir/apt"
    for source in "${sources[@]}"; do
        package=${source%%=*}
        # recastnavigation's .dsc is missing from some mirrors while its tarballs are there:
        # apt has checked every file it fetched, so the tarball alone is enough.
        (cd "$dir/files" && apt-get "${apt_options[@]}" source -qq --download-only "$source" >/dev/null 2>&1) || true
        ls "$dir/files/${package}_"*.orig.tar.* >/dev/null 2>&1 ||
            { say "could not fetch the source of $source"; return 1; }
    done
}

unpack() { # package folder: the upstream tarball, unpacked into folder
    local dir=$1 package=$2 target=$3 tarball
    tarball=$(ls "$dir/files/${package}_"*.orig.tar.* | grep -v -- '-www' | head -1)
    mkdir -p "$target"
    tar xf "$tarball" -C "$target" --strip-components=1
}

compile_into() { # library sources...: compiled in parallel into prefix/lib/lib<library>.a
    local library=$1 objects=$work/objects/$library
    shift
    mkdir -p "$objects"
    printf '%s\n' "$@" | xargs -P4 -I{} sh -c 'emcc "$@" -c {} -o "'"$objects"'/$(basename {}).o"' sh \
        "${flags[@]}" "${includes[@]}"
    emar rcs "$prefix/lib/lib$library.a" "$objects"/*.o
}

build_bullet() {
    unpack "$cache" bullet "$work/bullet"
    includes=(-I"$work/bullet/src")
    compile_into BulletDynamics "$work/bullet/src/btBulletDynamicsAll.cpp"
    compile_into BulletCollision "$work/bullet/src/btBulletCollisionAll.cpp"
    compile_into LinearMath "$work/bullet/src/btLinearMathAll.cpp"
    mkdir -p "$prefix/include/bullet"
    (cd "$work/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_recast() {
    unpack "$cache" recastnavigation "$work/recast"
    includes=(-I"$work/recast/Recast/Include" -I"$work/recast/Detour/Include")
    compile_into Recast "$work/recast/Recast/Source/"*.cpp
    compile_into Detour "$work/recast/Detour/Source/"*.cpp
    mkdir -p "$prefix/include/recastnavigation"
    cp "$work/recast/Recast/Include/"*.h "$work/recast/Detour/Include/"*.h "$prefix/include/recastnavigation/"
}

build_sqlite() {
    unpack "$cache" sqlite3 "$work/sqlite"
    (cd "$work/sqlite" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
    # Exclusive locking: the write-ahead log keeps its index in memory rather than in a shared
    # mapping of the -shm file, which the browser's file system cannot share; one tab holds a
    # profile at a time (the page's Web Lock), so nothing else would read it.
    includes=(-DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1)
    compile_into sqlite3 "$work/sqlite/sqlite3.c"
    cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/"
}

build_sdl() {
    unpack "$cache" libsdl2 "$work/sdl"
    emcmake cmake -S "$work/sdl" -B "$work/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF >/dev/null
    cmake --build "$work/sdl-build" -j4 >/dev/null
    cmake --install "$work/sdl-build" >/dev/null
}

build_imgui() {
    unpack "$cache" imgui "$work/imgui"
    includes=(-I"$work/imgui" -I"$prefix/include/SDL2" -DIMGUI_IMPL_OPENGL_ES3)
    compile_into imgui "$work/imgui/"imgui*.cpp "$work/imgui/misc/cpp/imgui_stdlib.cpp" \
        "$work/imgui/backends/imgui_impl_sdl.cpp" "$work/imgui/backends/imgui_impl_opengl3.cpp"
    mkdir -p "$prefix/include/imgui/backends"
    cp "$work/imgui/"*.h "$work/imgui/misc/cpp/imgui_stdlib.h" "$prefix/include/imgui/"
    cp "$work/imgui/backends/imgui_impl_sdl.h" "$work/imgui/backends/imgui_impl_opengl3.h" \
        "$work/imgui/backends/imgui_impl_opengl3_loader.h" "$prefix/include/imgui/backends/"
}

# zlib, which compresses the screenshots' pictures.
build_zlib() {
    unpack "$cache" zlib "$work/zlib"
    includes=(-I"$work/zlib")
    compile_into z "$work/zlib/"{adler32,compress,crc32,deflate,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
    cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
}

# The header-only libraries are Debian's own (installed by scripts/deps.sh), each folder linked
# alone so that the host's C headers never reach the browser build.
link_headers() {
    local folder
    for folder in nlohmann CLI glm toml++ stb; do
        ln -sfn "/usr/include/$folder" "$prefix/include/$folder"
    done
}

# Each library is built once, its stamp written when it is whole; fetched sources stay too.
libraries() {
    cache=$HOME/.cache/arena-web/$(cache_key)
    prefix=$cache/prefix
    work=$cache/work
    [ -f "$cache/built" ] && return 0
    say "building the libraries into $cache (once per set of source versions)"
    mkdir -p "$prefix/lib" "$prefix/include" "$cache/done"
    printf '%s\n' "${sources[@]}" > "$cache/versions"
    [ -f "$cache/done/sources" ] || { fetch_sources "$cache" && touch "$cache/done/sources"; }
    link_headers
    local library
    for library in sdl bullet recast sqlite imgui zlib; do
        [ -f "$cache/done/$library" ] && continue
        rm -rf "${work:?}/$library"*
        "build_$library"
        touch "$cache/done/$library"
    done
    rm -rf "$work"
    touch "$cache/built"
}

build() {
    bash scripts/deps.sh # the header-only libraries and the font
    install_tools
    libraries
    emcmake cmake --preset web -DARENA_WEB_PREFIX="$prefix" >/dev/null
    cmake --build --preset web
}

# On the network the page is served over HTTPS, with a certificate made on the spot for this
# machine's names (kept outside the served folder): a phone gets a secure context once it trusts
# the certificate whose fingerprint is printed.
serve() {
    local port=8080 host=127.0.0.1 tls=()
    for argument in "$@"; do
        case $argument in
            --lan) host=0.0.0.0 tls=(--tls "$HOME/.cache/arena-web/lan-certificate") ;;
            *) port=$argument ;;
        esac
    done
    [ ${#tls[@]} -eq 0 ] || command -v openssl >/dev/null || install_tools
    say "serving build-web/ on $host:$port (?profile=NAME picks the profile)"
    exec node web/serve.mjs "$root/build-web" "$host" "$port" "${tls[@]}"
}

npm_packages() {
    [ -d web/test/node_modules ] && return 0
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

case ${1:-build} in
    build) build ;;
    serve) shift; serve "$@" ;;
    test) node --test-reporter=tap web/test/serveTest.mjs; build; npm_packages; node web/test/webTest.mjs "$root/build-web" ;;
    bench) build; npm_packages; node web/test/bench.mjs "$root/build-web" ;;
    cache) echo "$HOME/.cache/arena-web/$(cache_key)" ;; # where the built libraries are kept
    *) say "unknown command '$1' (build, serve [PORT] [--lan], test, bench, cache)"; exit 2 ;;
esac
