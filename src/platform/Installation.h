#pragma once
#include <QString>

// Settings of this installation: the database user and password, and the address
// of the database server (which the network setup window writes). Kept in <root>/kestrom.ini;
// environment variables KESTROM_DB_USER, KESTROM_DB_PASSWORD and KESTROM_SERVER
// override the file.
namespace Installation {

QString SettingsFile();
QString DatabaseUser();      // default "SYSDBA"
QString DatabasePassword();  // default "quillbarn"; never logged or shown
// The server address configured for this installation, or "nil" when none.
QString ServerAddress();
// Writes the address as "server" under [database] of the settings file, leaving
// its other lines as they are. False and a message for the user on failure.
bool SetServerAddress(const QString& address, QString* error);
// True when KESTROM_SERVER sets the address (over the file) on this machine.
bool ServerFromEnvironment();

}  // namespace Installation

// The client/server address lookup that the data module and the network setup
// ask: qxn(6) answers the configured server address, anything else "nil".
QString qxn(int what);
