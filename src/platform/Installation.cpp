#include "platform/Installation.h"

#include "platform/Paths.h"

#include <QSettings>

namespace Installation {

namespace {
QString Value(const char* env, const QString& key, const QString& def)
{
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
    return a.isEmpty() ? QStringLiteral("nil") : a;
}

}  // namespace Installation

QString qxn(int what)
{
    if (what == 6)
        return Installation::ServerAddress();
    return QStringLiteral("nil");
}
