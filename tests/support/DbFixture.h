#pragma once
#include "foundation/Logon.h"

#include <QTemporaryDir>
#include <QTest>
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

// Opens the fixture as `fx` in a test function, skipping or failing it as needed.
#define DB_FIXTURE(fx)                                                      \
    DbFixture fx;                                                           \
    do {                                                                    \
        if (!fx.Ok()) {                                                     \
            if (fx.Skipped())                                               \
                QSKIP(qPrintable(fx.Reason()));                             \
            QFAIL(qPrintable(fx.Reason()));                                 \
        }                                                                   \
    } while (0)
