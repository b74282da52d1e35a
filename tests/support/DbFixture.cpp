#include "support/DbFixture.h"

#include "foundation/Schema.h"
#include "platform/FirebirdFile.h"
#include "platform/Installation.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

namespace {

QString TestTmp()
{
    QString d = qEnvironmentVariable("KESTROM_TEST_TMP");
    if (d.isEmpty())
        d = QDir::tempPath() + "/kestrom-tests";
    QDir().mkpath(d);
    // The server runs as its own user and must reach the copies.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                 | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    return d;
}

void OpenToAll(const QString& file)
{
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
}

// The template: one per schema signature, built by the first test process that needs it.
QString Template(QString* error)
{
    const QString dir = TestTmp();
    const QString file = dir + "/template-" + Schema::Assinatura() + ".fdb";
    if (QFileInfo::exists(file))
        return file;
    QLockFile lock(dir + "/template.lock");
    lock.setStaleLockTime(120000);
    if (!lock.lock()) {
        *error = "could not lock the test template";
        return {};
    }
    if (QFileInfo::exists(file))
        return file;
    // Test copies need no synchronous writes; the flag travels with the file.
    if (!Schema::CriaArquivo(file, Installation::DatabaseUser(), Installation::DatabasePassword(), false, error))
        return {};
    return file;
}

}  // namespace

RootFixture::RootFixture()
{
    oldRoot_ = qgetenv("KESTROM_ROOT");
    qputenv("KESTROM_ROOT", dir_.path().toUtf8());
    QDir(dir_.path()).mkpath("bares");
}

RootFixture::~RootFixture()
{
    if (oldRoot_.isNull())
        qunsetenv("KESTROM_ROOT");
    else
        qputenv("KESTROM_ROOT", oldRoot_);
}

void RootFixture::Write(const QString& relative, const QStringList& lines)
{
    TextFile::WriteLines(dir_.path() + '/' + relative, lines);
}

bool DbFixture::ServerMode()
{
    return qEnvironmentVariable("KESTROM_TEST_MODE") == QLatin1String("server");
}

QString DbFixture::BancoPara(const QString& file)
{
    if (ServerMode()) {
        QString host = qEnvironmentVariable("KESTROM_TEST_SERVER");
        if (host.isEmpty())
            host = QStringLiteral("127.0.0.1");
        return host + ':' + file;
    }
    return file;
}

bool DbFixture::CriaVazio(const QString& file, QString* error)
{
    QFile::remove(file);
    // Created embedded, then opened by whichever engine the mode uses.
    if (!FirebirdFile::Create(file, Installation::DatabaseUser(), Installation::DatabasePassword(), error))
        return false;
    FirebirdFile::SetForcedWrites(file, Installation::DatabaseUser(), Installation::DatabasePassword(), false, nullptr);
    OpenToAll(file);
    return true;
}

DbFixture::DbFixture()
{
    QString error;
    const QString tpl = Template(&error);
    if (tpl.isEmpty()) {
        reason_ = "test database template: " + error;
        return;
    }
    file_ = TestTmp() + "/t-" + QUuid::createUuid().toString(QUuid::Id128) + ".fdb";
    if (!QFile::copy(tpl, file_)) {
        reason_ = "could not copy the test template";
        return;
    }
    OpenToAll(file_);
    banco_ = BancoPara(file_);
    logon_ = std::make_unique<TLogon>();
    if (!logon_->Conecta(banco_, &error)) {
        if (ServerMode() && qEnvironmentVariable("KESTROM_TEST_SERVER_UP") != QLatin1String("1")) {
            skipped_ = true;
            reason_ = "loopback Firebird server not available, server-mode test skipped: " + error;
        } else {
            reason_ = "could not connect to the test database: " + error;
        }
        return;
    }
    previous_ = Logon;
    Logon = logon_.get();
    ok_ = true;
}

DbFixture::~DbFixture()
{
    if (Logon == logon_.get())
        Logon = previous_;
    logon_.reset();
    if (!file_.isEmpty())
        QFile::remove(file_);
}

std::unique_ptr<TLogon> DbFixture::OutroTerminal()
{
    auto l = std::make_unique<TLogon>();
    QString error;
    if (!l->Conecta(banco_, &error))
        qWarning("second terminal: %s", qPrintable(error));
    return l;
}
