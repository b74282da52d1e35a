#pragma once
#include "foundation/Logon.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// A private installation root for one test: settings files and the database live
// under it, and KESTROM_ROOT points at it while the fixture lives.
class RootFixture {
public:
    RootFixture();
    ~RootFixture();
    QString Root() const { return dir_.path(); }
    // Writes a file under the root ("bares/setup.INI") with CR LF lines.
    void Write(const QString& relative, const QStringList& lines);

private:
    QTemporaryDir dir_;
    QByteArray oldRoot_;
};

// A fresh copy of the template database for one test, connected and installed as
// the global Logon. Embedded by default; against the loopback server when
// KESTROM_TEST_MODE=server (skipped with a message when no server runs).
class DbFixture : public RootFixture {
public:
    DbFixture();
    ~DbFixture();

    bool Ok() const { return ok_; }
    bool Skipped() const { return skipped_; }
    QString Reason() const { return reason_; }
    static bool ServerMode();

    TLogon& logon() { return *logon_; }
    // The database string of this test's copy ("path" or "127.0.0.1:path").
    QString Banco() const { return banco_; }
    QString Arquivo() const { return file_; }
    // A second terminal on the same database.
    std::unique_ptr<TLogon> OutroTerminal();

    // An empty database file, without schema (for upgrade tests).
    static bool CriaVazio(const QString& file, QString* error);
    // Connection string for a file in the current mode.
    static QString BancoPara(const QString& file);

private:
    std::unique_ptr<TLogon> logon_;
    TLogon* previous_ = nullptr;
    QString banco_, file_;
    bool ok_ = false, skipped_ = false;
    QString reason_;
};

// One copy of the template for the consecutive rows of a data-driven test function
// that share a key (a window, a kind of write): made and seeded by the first row of
// its key, dropped when a row of another key or function comes, or with its holder
// (a member of the test class). Each row runs as a CasoDesfeito on it.
class DbCompartilhado {
public:
    // The copy for the current row; `semeia` fills a new one, committed before any
    // row of the key runs.
    DbFixture& Para(const QString& chave, const std::function<void(TLogon&)>& semeia = {});

private:
    std::unique_ptr<DbFixture> fx_;
    QString chave_;
};

// A row of a table on a shared copy: its writes go into a transaction rolled back
// as the row ends (the writes' own transactions join it), its settings files under
// a root of its own, so that every row finds the rows and files the first one found.
class CasoDesfeito : public RootFixture {
public:
    explicit CasoDesfeito(DbFixture& fx) : desfaz_(fx.logon()) {}

private:
    Transacao desfaz_;
};

// Skips or fails the test function when the fixture `fx` could not open.
#define DB_FIXTURE_CONFERE(fx)                                              \
    do {                                                                    \
        if (!(fx).Ok()) {                                                   \
            if ((fx).Skipped())                                             \
                QSKIP(qPrintable((fx).Reason()));                           \
            QFAIL(qPrintable((fx).Reason()));                               \
        }                                                                   \
    } while (0)

// Opens the fixture as `fx` in a test function, skipping or failing it as needed.
#define DB_FIXTURE(fx)                                                      \
    DbFixture fx;                                                           \
    DB_FIXTURE_CONFERE(fx)

// The shared copy of `compartilhado` for this row as `fx` (see DbCompartilhado),
// and the row run on it as `caso`.
#define DB_FIXTURE_COMPARTILHADO(fx, caso, compartilhado, ...)              \
    DbFixture& fx = (compartilhado).Para(__VA_ARGS__);                      \
    DB_FIXTURE_CONFERE(fx);                                                 \
    CasoDesfeito caso(fx)
