#pragma once
#include <QString>

// Settings of this installation that the original program had built in: the
// database user and password, and the server address the maker's client/server
// library used to report. Kept in <root>/kestrom.ini; environment variables
// KESTROM_DB_USER, KESTROM_DB_PASSWORD and KESTROM_SERVER override the file.
namespace Installation {

QString SettingsFile();
QString DatabaseUser();      // default "SYSDBA"
QString DatabasePassword();  // default "quillbarn"; never logged or shown
// The server address configured for this installation, or "nil" when none.
QString ServerAddress();

}  // namespace Installation

// Stand-in for the maker's library call: qxn(6) answers the server address or "nil".
QString qxn(int what);
