#include "scenes/content/ContentShape.h"

#include "platform/core/PrintableText.h"
#include "scenes/content/GameContent.h"

#include <string_view>

namespace scenes {

namespace {

// Walks the text as the TOML grammar nests it, without building anything: strings and comments
// are skipped, a key's dotted parts are counted on top of the inline tables and lists around it.
class DepthScan {
public:
    explicit DepthScan(std::string_view text) : text_(text) {}

    // The line where the nesting first goes past maxContentDepth, or 0.
    int firstTooDeepLine() {
        for (i_ = 0; i_ < text_.size(); ++i_) {
            char c = text_[i_];
            if (c == '\n') endLine();
            else if (c == '#') skipComment();
            else if (c == '"' || c == '\'') skipString(c);
            else if (inKey_) keyCharacter(c);
            else valueCharacter(c);
            if (tooDeep()) return line_;
        }
        return 0;
    }

private:
    bool tooDeep() const { return int(open_.size()) + keyParts_ > maxContentDepth; }

    void endLine() {
        ++line_;
        if (open_.empty()) startKey(), header_ = false;
    }
    void startKey() {
        inKey_ = true;
        keyParts_ = 0;
    }
    void keyCharacter(char c) {
        if (c == ' ' || c == '\t' || c == '\r') return;
        if (c == '[' && open_.empty() && keyParts_ == 0) {
            header_ = true; // [table] or [[array of tables]]
        } else if (c == ']' && header_) {
            inKey_ = false;
        } else if (c == '=') {
            inKey_ = false;
            keyParts_ = 0;
        } else if (c == '}' && !open_.empty() && open_.back() == '{') {
            open_.pop_back(); // {} or a trailing comma
            inKey_ = false;
        } else if (c == '.') {
            ++keyParts_;
        } else if (keyParts_ == 0) {
            keyParts_ = 1;
        }
    }
    void valueCharacter(char c) {
        if (c == '[' || c == '{') {
            open_.push_back(c);
            if (c == '{') startKey();
        } else if ((c == ']' || c == '}') && !open_.empty()) {
            open_.pop_back();
        } else if (c == ',' && !open_.empty() && open_.back() == '{') {
            startKey();
        }
    }
    void skipComment() {
        while (i_ + 1 < text_.size() && text_[i_ + 1] != '\n') ++i_;
    }
    // From the opening quote to the closing one; a triple quote runs over lines. A quoted key
    // is a key part.
    void skipString(char quote) {
        if (inKey_ && keyParts_ == 0) keyParts_ = 1;
        bool triple = text_.substr(i_, 3) == std::string(3, quote);
        for (std::size_t j = i_ + (triple ? 3 : 1); j < text_.size(); ++j) {
            char c = text_[j];
            if (c == '\\' && quote == '"' && j + 1 < text_.size() && text_[j + 1] != '\n') {
                ++j;
            } else if (c == '\n' && !triple) { // an unended string: the parser tells; the next line goes on
                i_ = j - 1;
                return;
            } else if (c == '\n') {
                ++line_;
            } else if (c == quote && (!triple || text_.substr(j, 3) == std::string(3, quote))) {
                i_ = j + (triple ? 2 : 0);
                return;
            }
        }
        i_ = text_.size();
    }

    std::string_view text_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::vector<char> open_; // '[' lists and '{' inline tables around the place
    bool inKey_ = true;
    bool header_ = false;
    int keyParts_ = 0;
};

int firstLongLine(std::string_view text) {
    int line = 1;
    for (std::size_t start = 0; start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end - start > maxContentLineBytes) return line;
        start = end + 1;
    }
    return 0;
}

} // namespace

std::vector<std::string> shapeProblems(const ContentFile& file) {
    std::vector<std::string> problems;
    std::string name = engine::printable(file.name);
    if (int line = firstLongLine(file.text))
        problems.push_back(name + ":" + std::to_string(line) + ": the line is longer than " +
                           std::to_string(maxContentLineBytes) + " bytes");
    else if (int deep = DepthScan(file.text).firstTooDeepLine())
        problems.push_back(name + ":" + std::to_string(deep) + ": keys, tables and lists nest deeper than " +
                           std::to_string(maxContentDepth) + " levels");
    return problems;
}

} // namespace scenes
