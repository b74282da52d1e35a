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

QByteArray EncodeAnsi(const QString& text)
{
    QStringEncoder enc("windows-1252");
    if (enc.isValid()) {
        QByteArray b = enc(text);
        if (!enc.hasError())
            return b;
    }
    return text.toLatin1();
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1252");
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
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {
QByteArray Encoded(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += EncodeAnsi(l);
        out += "\r\n";
    }
    return out;
}
}  // namespace

bool WriteLines(const QString& path, const QStringList& lines, QString* error)
{
    const QString target = Paths::FindCaseInsensitive(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray out = Encoded(lines);
    if (f.write(out) != out.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool WriteLinesQuick(const QString& path, const QStringList& lines, QString* error)
{
    const QString target = Paths::FindCaseInsensitive(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temp = target + QStringLiteral(".novo");
    QFile f(temp);
    const QByteArray out = Encoded(lines);
    const bool escrito = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(out) == out.size() && f.flush();
    f.close();
    // rename() replaces the old file in one step, so a reader never sees half a file.
    if (!escrito || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = escrito ? QStringLiteral("rename failed") : f.errorString();
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace TextFile
