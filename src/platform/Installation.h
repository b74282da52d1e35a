#pragma once
#include <QString>

// Settings of this installation that no window edits: the database user and
// password, and the address of the database server. Kept in <root>/kestrom.ini;
// environment variables KESTROM_DB_USER, KESTROM_DB_PASSWORD and KESTROM_SERVER
// override the file.
namespace Installation {

QString SettingsFile();
QString DatabaseUser();      // default "SYSDBA"
QString DatabasePassword();  // default "quillbarn"; never logged or shown
// The server address configured for this installation, or "nil" when none.
QString ServerAddress();

}  // namespace Installation

// The client/server address lookup that the data module and the network setup
// ask: qxn(6) answers the configured server address, anything else "nil".
QString qxn(int what);
