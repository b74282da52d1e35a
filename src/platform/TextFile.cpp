/*
 * Reads and writes line-based text files in Windows-1252, finding each path whatever the case of
 * its name through Paths::FindCaseInsensitive. Reading decodes the whole file and turns CR LF,
 * lone CR and LF each into one line break. Writing first encodes every line through Encoded, so
 * one character the code page cannot hold fails the call before any file is opened. WriteLines
 * then commits through QSaveFile, while WriteLinesQuick writes a ".novo" file beside the target
 * and renames it over the target; NaoGravavel only names the refused character in the error text.
 */
#include "platform/TextFile.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <QStringDecoder>
#include <QStringEncoder>

namespace TextFile {

std::optional<QByteArray> EncodeAnsi(const QString& text)
{
    // The encoder flags characters outside the code page through hasError instead of writing a
    // substitute, which is what lets EncodeAnsi refuse them.
    QStringEncoder enc("windows-1252");
    QByteArray b = enc(text);
    if (enc.hasError())
        return std::nullopt;
    return b;
}

QString NaoGravavel(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so a character outside the Basic
        // Multilingual Plane is returned whole (n = 2), not as half a pair.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (!EncodeAnsi(c))
            return c;
        // Together with the loop's ++i this steps past the low surrogate already tested with its
        // pair.
        i += n - 1;
    }
    return {};
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1252");
    // If the codec cannot be created, Latin-1 maps each byte to one character, so decoding still
    // yields text.
    if (dec.isValid())
        return dec(bytes);
    return QString::fromLatin1(bytes);
}

bool Exists(const QString& path)
{
    return QFileInfo::exists(Paths::FindCaseInsensitive(path));
}

QStringList ReadLines(const QString& path)
{
    QFile f(Paths::FindCaseInsensitive(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = DecodeAnsi(f.readAll());
    // CR LF must be replaced before lone CRs: otherwise "a\r\nb" would become "a\n\nb" and gain an
    // empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {
// The whole file, or nullopt and the refusal when a character has no place in
// the files' encoding (never a line written in another encoding, nor a "?").
std::optional<QByteArray> Encoded(const QStringList& lines, QString* error)
{
    QByteArray out;
    for (const QString& l : lines) {
        const std::optional<QByteArray> b = EncodeAnsi(l);
        if (!b) {
            if (error)
                *error = QStringLiteral("o caractere \"%1\" não pode ser gravado neste arquivo; nada foi gravado")
                             .arg(NaoGravavel(l));
            return std::nullopt;
        }
        out += *b;
        out += "\r\n";
    }
    return out;
}
}  // namespace

bool WriteLines(const QString& path, const QStringList& lines, QString* error)
{
    const std::optional<QByteArray> codificado = Encoded(lines, error);
    if (!codificado)
        return false;
    const QByteArray& out = *codificado;
    const QString target = Paths::FindCaseInsensitive(path);
    // Creates any missing parent folders; its result is not checked, and a failure shows up as the
    // open error below.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The target is replaced only when commit() succeeds; returning before commit leaves the old
    // file as it was.
    if (f.write(out) != out.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool WriteLinesQuick(const QString& path, const QStringList& lines, QString* error)
{
    const std::optional<QByteArray> codificado = Encoded(lines, error);
    if (!codificado)
        return false;
    const QByteArray& out = *codificado;
    const QString target = Paths::FindCaseInsensitive(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temp = target + QStringLiteral(".novo");
    QFile f(temp);
    // flush() hands Qt's buffer to the operating system without waiting for the disk, which is
    // what makes this variant quick.
    const bool escrito = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(out) == out.size() && f.flush();
    f.close();
    // rename() replaces the old file in one step, so a reader never sees half a file.
    if (!escrito || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = escrito ? QStringLiteral("rename failed") : f.errorString();
        // The ".novo" file is removed after either failure, so a failed write leaves no partial
        // copy behind.
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace TextFile
