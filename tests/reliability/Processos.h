#pragma once
// What the reliability tests share to start, race and read their second
// terminal (reliability_terminal) and to count what it left behind.
#include "Comandas.h"
#include "foundation/Logon.h"
#include "platform/Installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace Confiabilidade {

// How many rows and kills: small by default, large from scripts/stress.
inline int Contagem(int padrao)
{
    const int fator = qEnvironmentVariableIntValue("KESTROM_STRESS");
    return fator > 0 ? padrao * fator : padrao;
}

// This test executable started again to run the test class `classe` (a second
// terminal), with these variables added to its environment.
inline std::unique_ptr<QProcess> OutroProcesso(const QString& classe, const QMap<QString, QString>& variaveis)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
        if (!it.value().isEmpty())
            env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {classe});
    return p;
}

// The terminal with `args` (its first the database, or "programa": the local
// database attached as the program attaches it, under KESTROM_ROOT and
// KESTROM_SERVER), with these variables set in its environment (an empty one removed).
inline std::unique_ptr<QProcess> Inicia(const QStringList& args, const QString& largada = {},
                                        const QMap<QString, QString>& variaveis = {})
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!largada.isEmpty())
        env.insert(QStringLiteral("KESTROM_LARGADA"), largada);
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/reliability_terminal"), args);
    return p;
}

// What a full read-only validation of the database file finds (empty: no damage).
// Pages a killed process had taken and not yet used ("orphan", a warning) are
// room lost, not damage. Run with no attachment left: through the server, a killed
// terminal's may take a moment to go, so a failed run is repeated; damage found
// stays in the file.
inline QString Valida(const QString& banco)
{
    auto dano = [](const QString& saida) {
        for (const QString& l : saida.split(u'\n', Qt::SkipEmptyParts)) {
            const QString t = l.trimmed();
            if (t != QLatin1String("Summary of validation errors") && !t.contains(QLatin1String("warnings")))
                return true;
        }
        return false;
    };
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        return QStringLiteral("gfix (firebird3.0-utils) is not installed");
    QString achado;
    for (int vez = 0; vez < 4; ++vez) {
        if (vez > 0)
            QThread::msleep(500);
        QProcess g;
        g.setProcessChannelMode(QProcess::MergedChannels);
        g.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), QStringLiteral("-user"),
                       Installation::DatabaseUser(), QStringLiteral("-password"), Installation::DatabasePassword(),
                       banco});
        if (!g.waitForFinished(120000))
            g.kill();
        achado = QString::fromLocal8Bit(g.readAll()).trimmed();
        if (g.exitStatus() == QProcess::NormalExit && g.exitCode() == 0 && !dano(achado))
            return {};
        if (achado.isEmpty())
            achado = QStringLiteral("gfix ended with status %1").arg(g.exitCode());
    }
    return achado;
}

inline QStringList Saida(QProcess& p)
{
    p.waitForFinished(120000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

inline Decimal Soma(const QString& sql, const QVariantList& v = {}) { return Decimal::FromVariant(Logon->Valor(sql, v)); }
inline int Conta(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); }

// A start line for two processes: they wait for the file, then go at once.
class Largada {
public:
    Largada() : arquivo_(QStringLiteral("%1/largada-%2").arg(dir_.path()).arg(QRandomGenerator::global()->generate())) {}
    QString Arquivo() const { return arquivo_; }
    void Vai() const
    {
        QFile f(arquivo_);
        f.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir dir_;
    QString arquivo_;
};

// Runs the terminal with `args` over and over, killing it a random moment after
// its first line; answers the kills. Embedded: the caller has disconnected.
inline int MataVarias(const QStringList& args, int mortes)
{
    auto* rng = QRandomGenerator::global();
    int mortos = 0;
    for (int m = 0; m < mortes; ++m) {
        auto p = Inicia(args);
        if (!p->waitForStarted())
            return -1;
        // Killed once it writes: inside its first write, or some writes later.
        p->waitForReadyRead(20000);
        QThread::msleep(rng->bounded(120));
        if (p->state() == QProcess::Running) {
            p->kill();
            ++mortos;
        }
        p->waitForFinished(30000);
    }
    return mortos;
}

// Two terminals started with their own arguments and released together;
// answers both outputs.
inline QStringList Disputa(const QStringList& a, const QStringList& b)
{
    Largada largada;
    auto pa = Inicia(a, largada.Arquivo());
    auto pb = Inicia(b, largada.Arquivo());
    if (!pa->waitForStarted() || !pb->waitForStarted())
        return {QStringLiteral("ERRO not started")};
    QThread::msleep(300);  // both connected and waiting
    largada.Vai();
    return Saida(*pa) + Saida(*pb);
}

// Payment, service or stock-card rows naming a sale that is not recorded
// (empty: none).
inline QString Orfaos()
{
    const int n =
        Conta(QStringLiteral("select count(*) from RECARQ r where NFISCAL is not null and not exists "
                             "(select 1 from FATURA f where f.NOTA = r.NFISCAL)")) +
        Conta(QStringLiteral("select count(*) from SERVICO s where not exists (select 1 from FATURA f where f.NOTA = s.CONTROLE)")) +
        Conta(QStringLiteral("select count(*) from ESTFIC e where PEDIDO is not null and not exists "
                             "(select 1 from FATURA f where f.NOTA = e.PEDIDO)"));
    return n == 0 ? QString() : QStringLiteral("%1 payment, service or stock-card rows of no recorded sale").arg(n);
}

// What is wrong with the recorded sale n of a seeded comanda (empty: it is
// whole): the note, the payments with the change, the service and one
// stock-card row per item, agreeing with what was seeded.
inline QString VendaInteira(qint64 n)
{
    const Decimal itensSemeados = TotalSemeado();
    const Decimal servicoSemeado = (itensSemeados * Decimal::FromInt(10) / Decimal::FromInt(100)).Rounded(2);
    const Decimal valor = Soma(QStringLiteral("select VALOR from FATURA where NOTA = ?"), {n});
    const Decimal pago = Soma(QStringLiteral("select sum(VALOR) from RECARQ where NFISCAL = ?"), {n});
    const int formas = Conta(QStringLiteral("select count(*) from RECARQ where NFISCAL = ?"), {n});
    const Decimal troco = Soma(QStringLiteral("select sum(VALOR) from RECARQ where NFISCAL = ? and VALOR < 0"), {n});
    const Decimal servico = Soma(QStringLiteral("select sum(VALOR) from SERVICO where CONTROLE = ?"), {n});
    const Decimal itensVendidos = Soma(QStringLiteral("select sum(SAIDA * VALOR) from ESTFIC where PEDIDO = ?"), {n});
    const int linhas = Conta(QStringLiteral("select count(*) from ESTFIC where PEDIDO = ?"), {n});
    if (formas == 3 && troco == -kTroco && pago == valor && linhas == kItens && itensVendidos == itensSemeados &&
        servico == servicoSemeado && valor == itensSemeados + servicoSemeado)
        return {};
    return QStringLiteral(": sale %1 value %2, paid %3 in %4 rows (change %5), service %6, items %7 in %8 rows")
        .arg(n).arg(valor.Format(2), pago.Format(2)).arg(formas)
        .arg(troco.Format(2), servico.Format(2), itensVendidos.Format(2)).arg(linhas);
}

}  // namespace Confiabilidade
