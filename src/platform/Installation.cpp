/*
 * Reads each setting from its environment variable when that variable is set and not empty,
 * otherwise from the INI file under the program root, otherwise from a built-in default.
 * SetServerAddress edits that file as plain lines, so comments and layout survive, and replaces
 * the whole file in one step through QSaveFile. qxn passes the server address on to callers that
 * ask for it by number.
 */
#include "platform/Installation.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace Installation {

namespace {
QString Value(const char* env, const QString& key, const QString& def)
{
    // An environment variable set to an empty string counts as unset, so the file's value or the
    // default applies.
    const QByteArray e = qgetenv(env);
    if (!e.isEmpty())
        return QString::fromUtf8(e);
    QSettings s(SettingsFile(), QSettings::IniFormat);
    return s.value(key, def).toString();
}
}  // namespace

QString SettingsFile()
{
    return Paths::Root() + "/kestrom.ini";
}

QString DatabaseUser()
{
    return Value("KESTROM_DB_USER", QStringLiteral("database/user"), QStringLiteral("SYSDBA"));
}

QString DatabasePassword()
{
    return Value("KESTROM_DB_PASSWORD", QStringLiteral("database/password"), QStringLiteral("quillbarn"));
}

QString ServerAddress()
{
    const QString a = Value("KESTROM_SERVER", QStringLiteral("database/server"), QString());
    // A missing key and an empty value both come out as "nil".
    return a.isEmpty() ? QStringLiteral("nil") : a;
}

bool ServerFromEnvironment() { return !qgetenv("KESTROM_SERVER").isEmpty(); }

bool SetServerAddress(const QString& address, QString* error)
{
    // Edited line by line (UTF-8, as QSettings reads it): comments, the order and
    // the other keys stay as their writer left them.
    const QString file = SettingsFile();
    QFile in(file);
    QByteArrayList lines;
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Não foi possível ler %1: %2").arg(file, in.errorString());
            return false;
        }
        lines = in.readAll().split('\n');
        // Removes the empty piece left by the file's closing newline, so that writing the lines
        // back with one final newline does not add a blank line on every save.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    const QByteArray entry = "server=" + address.trimmed().toUtf8();
    auto isSection = [](const QByteArray& l) { return l.trimmed().startsWith('['); };
    qsizetype section = -1;
    // There is no break, so when several [database] headers exist the last one wins.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().toLower() == "[database]")
            section = i;
    if (section < 0) {
        lines << "[database]" << entry;
    } else {
        // insertAt follows the last non-empty line of the section, so blank lines before the next
        // header stay after the new entry. For example, with "[database]", "user=a", "", "[x]" the
        // new line goes in at index 2.
        qsizetype i = section + 1, insertAt = i;
        for (; i < lines.size() && !isSection(lines[i]); ++i) {
            if (lines[i].left(lines[i].indexOf('=')).trimmed().toLower() == "server")
                break;
            if (!lines[i].trimmed().isEmpty())
                insertAt = i + 1;
        }
        // The loop stops inside the section only when it finds a server key, matched in any case
        // and with spaces around it. That line is overwritten.
        if (i < lines.size() && !isSection(lines[i]))
            lines[i] = entry;
        else
            lines.insert(insertAt, entry);
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    const QByteArray bytes = lines.join('\n') + '\n';
    // The old file is replaced only on commit, so a failed open or a short write leaves it as it
    // was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = QStringLiteral("Não foi possível gravar %1: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

}  // namespace Installation

QString qxn(int what)
{
    if (what == 6)
        return Installation::ServerAddress();
    return QStringLiteral("nil");
}
