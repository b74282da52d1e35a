#pragma once
#include "platform/PrintDevices.h"
#include "support/ProcessoFilho.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>

// Control codes written as a text ("Codes({27, 118, 140})" is the drawer command).
inline QString Codes(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}

// PrintCapture (platform/PrintDevices.h) records what would be printed; this
// header adds a private CUPS scheduler for the tests that check the bytes that
// really reach a print queue.
//
// CupsFixture starts its own cupsd (no system service is touched) with one raw
// queue whose jobs are appended to a file, makes it this process's CUPS server
// and default printer, and stops it again. When cupsd is not installed or does
// not start, the fixture is not Ok() and the test skips with the reason.
class CupsFixture {
public:
    explicit CupsFixture(const QString& queue = QStringLiteral("TesteRaw"));
    ~CupsFixture();
    CupsFixture(const CupsFixture&) = delete;
    CupsFixture& operator=(const CupsFixture&) = delete;

    bool Ok() const { return ok_; }
    QString Reason() const { return reason_; }
    QString Queue() const { return queue_; }
    // What the queue received so far, waiting up to timeoutMs for at least minBytes.
    QByteArray Output(qsizetype minBytes, int timeoutMs = 20000) const;

private:
    bool Start();
    bool Run(const QStringList& args);
    QTemporaryDir dir_;
    ProcessoFilho cupsd_;
    QString queue_, socket_, output_, reason_;
    QByteArray oldServer_;
    bool hadServer_ = false;
    bool ok_ = false;
};

#define CUPS_FIXTURE(fx)                            \
    CupsFixture fx;                                 \
    do {                                            \
        if (!fx.Ok())                               \
            QSKIP(qPrintable(fx.Reason()));         \
    } while (0)
