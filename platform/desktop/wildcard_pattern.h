#pragma once
// A file-name wildcard as disc listings understand it: `*` any run of
// characters, `?` exactly one character, letters compared without regard to case; "*.*"
// matches every name (also names without a dot). Short-name quirks ("*.htm" meeting
// "x.html") are not imitated.
#include <QString>
#include <string>
#include <string_view>

namespace korvel {

class WildcardPattern {
public:
    explicit WildcardPattern(const QString &pattern = QStringLiteral("*"));

    QString pattern() const { return pattern_; }
    // `name` is a file name in UTF-8 (what the folder listing gives).
    bool matches(std::string_view name) const;
    bool matches(const QString &name) const;

private:
    enum class Kind { Everything, Suffix, General };

    QString pattern_;
    Kind kind_ = Kind::General;
    std::string folded_;        // pattern, ASCII letters lowered (UTF-8)
    bool asciiOnly_ = true;     // non-ASCII letters need full case folding
    QString caseFolded_;        // pattern folded for the non-ASCII path
};

// Name order of a listing: letters without regard to case, then byte order as a tie-break.
bool nameOrderLess(std::string_view a, std::string_view b);

}  // namespace korvel
