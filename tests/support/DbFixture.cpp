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

// Pages the engine caches for a test copy: the copies are a few hundred pages, and
// the default cache (thousands) is most of what opening and closing a copy costs.
constexpr int kPaginasEmCache = 256;

// The template: one per schema signature, built by the first test process that needs it.
QString Template(QString* error)
{
    const QString dir = TestTmp();
    const QString file = dir + "/template-" + Schema::Assinatura() + "-c" + QString::number(kPaginasEmCache) + ".fdb";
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
    // Test copies need no synchronous writes and a small cache; both travel with the
    // file, which takes its name once it has them.
    const QString obra = file + ".cache";
    if (!Schema::CriaArquivo(obra, Installation::DatabaseUser(), Installation::DatabasePassword(), false, error)
        || !FirebirdFile::SetPageBuffers(obra, Installation::DatabaseUser(), Installation::DatabasePassword(),
                                         kPaginasEmCache, error))
        return {};
    if (!QFile::rename(obra, file)) {
        *error = "could not move the test template into place";
        return {};
    }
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

DbFixture& DbCompartilhado::Para(const QString& chave, const std::function<void(TLogon&)>& semeia)
{
    const QString nova = QString::fromLatin1(QTest::currentTestFunction()) + '/' + chave;
    if (fx_ && chave_ == nova && fx_->Ok())
        return *fx_;
    // The previous copy goes first: one at a time is open. The key is taken once the
    // copy is seeded, so that a seed that threw is made again by the next row.
    fx_.reset();
    chave_.clear();
    fx_ = std::make_unique<DbFixture>();
    if (fx_->Ok() && semeia)
        semeia(fx_->logon());
    chave_ = nova;
    return *fx_;
}
