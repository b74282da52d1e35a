#pragma once
#include <QString>

// Every Windows path of the system lives under one installation root.
namespace Paths {

// $KESTROM_ROOT, default ~/kestrom.
QString Root();
// The program's folder: <root>/bares.
QString ProgramFolder();
// "c:\kestrom\bares\x.ini" -> <root>/bares/x.ini; a relative name lands in the
// program's folder. The result is matched case-insensitively against existing files.
QString Map(const QString& windowsPath);
// Finds an existing file or folder whatever the case of each path element;
// returns the path unchanged when nothing matches.
QString FindCaseInsensitive(const QString& path);
// True when path (after resolving "..") stays inside folder.
bool IsInside(const QString& path, const QString& folder);

}  // namespace Paths
