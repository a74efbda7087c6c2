#pragma once
// Text files in the old format and the small text rules that go with them.
//
// Files are written line by line in the system code page (the locale's charset, UTF-8 on this
// system) with CR LF after every line, the last one included. Readers accept UTF-8 and fall
// back to GB18030 when the bytes are not valid UTF-8, so files written on a Chinese system in
// its ANSI code page load unchanged. Lines are split at CR LF and at a lone CR, never at a lone
// LF: a lone LF is part of the line (an in-cell line break of a worksheet value).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ffill {

// --- codec ---------------------------------------------------------------------------------

// Every line followed by CR LF, encoded in the system code page.
QByteArray encodeLegacyLines(const QStringList& lines);
// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped), else GB18030.
QString decodeLegacyText(const QByteArray& bytes);
// Splits at CR LF and at a lone CR; the line end after the last line adds no empty line.
// An empty text has no lines.
QStringList splitLegacyLines(const QString& text);

// Writes (or, with `append`, appends) the lines through SafeFile.h: false when the file cannot
// be written whole, and the older file is then kept as it was. New files are owner-only.
bool writeLegacyLines(const QString& path, const QStringList& lines, bool append = false);
// Reads and splits a file; `ok` (optional) tells whether it could be read.
QStringList readLegacyLines(const QString& path, bool* ok = nullptr);

// --- text rules ----------------------------------------------------------------------------

// Removes blanks (U+0020) at both ends and nothing else: TAB, CR and LF stay.
QString trimBlanks(const QString& text);
// The number the text begins with after leading blanks ("12abc" gives 12, " -3.5x" gives
// -3.5); 0 when it begins with none.
double leadingNumber(const QString& text);
// Splits at `separator` keeping empty pieces; an empty text gives no piece at all, and a text
// ending in the separator gives a last empty piece ("a\t" gives "a" and "").
QStringList splitLegacy(const QString& text, const QString& separator);
// The pattern test of the old language, case-sensitive: "*" any run of characters, "?" one
// character, "#" one digit, "[abc]" / "[a-z]" one character of the list, "[!abc]" one
// character not in it; every other character stands for itself. A malformed pattern (an
// unclosed "[" or a descending range) matches nothing.
bool likeMatch(const QString& text, const QString& pattern);

} // namespace ffill
