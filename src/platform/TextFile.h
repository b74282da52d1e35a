#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The plain-text settings files of a terminal: ANSI (Windows-1252) text, lines
// separated by CR LF, written whole through a new file that then replaces the old
// one, so that a crash never leaves half a file.
namespace TextFile {

// The lines of the file (CR LF or LF), found whatever the case of its name; an
// empty list when it does not exist or cannot be read.
QStringList ReadLines(const QString& path);
bool Exists(const QString& path);
// Writes the lines, each followed by CR LF. False and an error text on failure;
// a character that Windows-1252 cannot hold refuses the whole write.
bool WriteLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// The same, still replacing the file whole, but without waiting for the disk: for
// counters rewritten many times an hour, where the last step may be lost on a power cut.
bool WriteLinesQuick(const QString& path, const QStringList& lines, QString* error = nullptr);

// The text in Windows-1252; nullopt when a character has no place in it.
std::optional<QByteArray> EncodeAnsi(const QString& text);
// The first character of the text that EncodeAnsi cannot write (empty when none).
QString NaoGravavel(const QString& text);
QString DecodeAnsi(const QByteArray& bytes);

}  // namespace TextFile
