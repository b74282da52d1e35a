/*
 * Maps the system's Windows-style paths onto one installation root and finds files there whatever
 * their case. Map strips the drive and backslashes and places the path under the root or the
 * program folder; Resolve then matches it against what exists.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace Paths {

// The root comes from the environment variable when it is set and non-empty, otherwise from a
// folder in the home directory; cleanPath removes doubled and trailing separators.
QString Root()
{
    QString r = qEnvironmentVariable("KESTROM_ROOT");
    if (r.isEmpty())
        r = QDir::homePath() + "/kestrom";
    return QDir::cleanPath(r);
}

QString ProgramFolder()
{
    const QString f = FindCaseInsensitive(Root() + "/bares");
    return QFileInfo::exists(f) ? f : Root() + "/bares";
}

// Walks the path one element at a time, taking the exact name or else the first entry that matches
// ignoring case; one element with no match returns the input unchanged. A relative path starts
// from "." and has "./" cut off at the end.
QString FindCaseInsensitive(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith('/');
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next = cur.endsWith('/') ? cur + part : cur + '/' + part;
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(cur).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = cur.endsWith('/') ? cur + e : cur + '/' + e;
                    found = true;
                    break;
                }
            }
            if (!found)
                return path;
        }
        cur = next;
    }
    return absolute ? cur : cur.mid(2);
}

namespace {
// An existing file whatever its case; otherwise the folders that do not exist yet
// are named in lower case (one canonical "bares"), the file name as given.
QString Resolve(const QString& path)
{
    const QString found = FindCaseInsensitive(path);
    if (QFileInfo::exists(found))
        return found;
    const QFileInfo fi(path);
    QString dir = FindCaseInsensitive(fi.path());
    if (!QFileInfo::exists(dir)) {
        const QString root = Root();
        if (dir.startsWith(root + '/'))
            dir = root + '/' + dir.mid(root.size() + 1).toLower();
    }
    return dir + '/' + fi.fileName();
}
}  // namespace

// Example: "C:\KESTROM\bares\x.ini" loses the drive and the case-insensitive prefix, giving
// <root>/bares/x.ini; "c:\outro\a.txt" gives <root>/outro/a.txt; "x.ini" lands in the program
// folder.
QString Map(const QString& windowsPath)
{
    QString p = windowsPath.trimmed();
    p.replace('\\', '/');
    // Drop a drive letter; "c:/kestrom/..." lives under the root.
    if (p.size() >= 2 && p[1] == ':')
        p = p.mid(2);
    QString rel;
    if (p.startsWith('/')) {
        static const QString kestrom = QStringLiteral("/kestrom");
        if (p.compare(kestrom, Qt::CaseInsensitive) == 0)
            rel.clear();
        else if (p.startsWith(kestrom + '/', Qt::CaseInsensitive))
            rel = p.mid(kestrom.size() + 1);
        else
            rel = p.mid(1);
        return Resolve(QDir::cleanPath(Root() + '/' + rel));
    }
    return Resolve(QDir::cleanPath(ProgramFolder() + '/' + p));
}

// Appending "/" keeps "/a/bc" from counting as inside "/a/b".
bool IsInside(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return p == f || p.startsWith(f + '/');
}

}  // namespace Paths
