#pragma once
// What the reliability tests share to start, race and read their second
// terminal (reliability_terminal) and to count what it left behind.
#include "Comandas.h"
#include "foundation/Logon.h"
#include "platform/Installation.h"
#include "support/ProcessoFilho.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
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
inline std::unique_ptr<ProcessoFilho> OutroProcesso(const QString& classe, const QMap<QString, QString>& variaveis)
{
    auto p = std::make_unique<ProcessoFilho>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
        if (!it.value().isEmpty())
            env.insert(it.key(), it.value());
    p->Inicia(QCoreApplication::applicationFilePath(), {classe}, env);
    return p;
}

// The terminal with `args` (its first the database, or "programa": the local
// database attached as the program attaches it, under KESTROM_ROOT and
// KESTROM_SERVER), with these variables set in its environment (an empty one removed).
inline std::unique_ptr<ProcessoFilho> Inicia(const QStringList& args, const QString& largada = {},
                                             const QMap<QString, QString>& variaveis = {})
{
    auto p = std::make_unique<ProcessoFilho>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!largada.isEmpty())
        env.insert(QStringLiteral("KESTROM_LARGADA"), largada);
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    p->Inicia(QCoreApplication::applicationDirPath() + QStringLiteral("/reliability_terminal"), args, env);
    return p;
}

// What a full read-only validation of a database file (gfix -v -full -n) finds:
// its summary's counts by kind ("index page errors", "database page warnings")
// and, when it counted errors, each error by table and index as the engine's
// online validation (services API) names it. Warnings (pages a killed process
// took and never used: "orphan") are room lost, not damage. Run with no
// attachment left: through the server, a killed terminal's may take a moment to
// go, so a run that could not attach is repeated.
struct Validacao {
    QMap<QString, int> erros, avisos;
    QStringList detalhes;  // "COZINHA2 IX_COZINHA2_MESA: Error: Index 1 is corrupt {missing entries for record 4}"
    QString saida;         // gfix's summary; why a run failed
    bool falhou = false;
    bool Inteira() const { return !falhou && erros.isEmpty(); }
    // Errors only of indexes lacking a record's entries, as the engine reports them
    // straight after a kill (empty when none or when anything else is wrong).
    QStringList EntradasFaltando() const
    {
        const QStringList e = detalhes.filter(QStringLiteral("Error:"));
        const bool soIndices = erros.size() == 1 && erros.contains(QStringLiteral("index page errors"));
        if (falhou || !soIndices || e.isEmpty() ||
            e.filter(QStringLiteral("is corrupt {missing entries for record")).size() != e.size())
            return {};
        return e;
    }
    QString Texto() const { return (QStringList{saida.simplified()} + detalhes).join(QStringLiteral("; ")); }
};

namespace detalhe {

// One run of a Firebird tool, its output with stderr; empty `falha` when it ended normally.
inline QString Roda(const QString& programa, const QStringList& args, QString* falha)
{
    const QString exe = QStandardPaths::findExecutable(programa);
    if (exe.isEmpty()) {
        *falha = programa + QStringLiteral(" (firebird3.0-utils) is not installed");
        return {};
    }
    // Killed on its time-out: a folder of its own then.
    ProcessoFilho g;
    g.setProcessChannelMode(QProcess::MergedChannels);
    g.Inicia(exe, args);
    if (!g.waitForFinished(120000))
        g.kill();
    const QString saida = QString::fromLocal8Bit(g.readAll()).trimmed();
    if (g.exitStatus() != QProcess::NormalExit || g.exitCode() != 0)
        *falha = saida.isEmpty() ? QStringLiteral("%1 ended with status %2").arg(programa).arg(g.exitCode()) : saida;
    else
        falha->clear();
    return saida;
}

inline QStringList Usuario()
{
    return {QStringLiteral("-user"), Installation::DatabaseUser(), QStringLiteral("-password"),
            Installation::DatabasePassword()};
}

// The errors and warnings of the online validation, each after its table and index.
inline QStringList Detalhes(const QString& banco, QString* falha)
{
    // "host:path" through that host's service manager, a path through the embedded engine.
    const qsizetype dois = banco.indexOf(u':');
    const QString servico = (dois > 1 ? banco.left(dois + 1) : QString()) + QStringLiteral("service_mgr");
    const QString saida = Roda(QStringLiteral("fbsvcmgr"),
                               QStringList{servico} + Usuario() +
                                   QStringList{QStringLiteral("action_validate"), QStringLiteral("dbname"),
                                               dois > 1 ? banco.mid(dois + 1) : banco},
                               falha);
    static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+\\s*"));
    static const QRegularExpression nome(QStringLiteral("^(Relation|Index) \\d+ \\((\\S+)\\)"));
    QStringList d;
    QString tabela, indice;
    for (QString l : saida.split(u'\n', Qt::SkipEmptyParts)) {
        l = l.remove(hora).trimmed();
        const QRegularExpressionMatch m = nome.match(l);
        if (m.hasMatch() && m.captured(1) == QLatin1String("Relation")) {
            tabela = m.captured(2);
            indice.clear();
        } else if (m.hasMatch()) {
            indice = m.captured(2);
        } else if (l.startsWith(QLatin1String("Error:")) || l.startsWith(QLatin1String("Warning:"))) {
            d << (indice.isEmpty() ? tabela : tabela + u' ' + indice) + QStringLiteral(": ") + l;
        }
    }
    return d;
}

}  // namespace detalhe

inline Validacao Valida(const QString& banco)
{
    static const QRegularExpression contagem(QStringLiteral("Number of (.+) (errors|warnings)\\s*:\\s*(\\d+)"));
    Validacao v;
    for (int vez = 0; vez < 4; ++vez) {
        if (vez > 0)
            QThread::msleep(500);
        v = Validacao{};
        QString falha;
        v.saida = detalhe::Roda(QStringLiteral("gfix"),
                                QStringList{QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n")} +
                                    detalhe::Usuario() + QStringList{banco},
                                &falha);
        // A run that found something ends with status 0 too; any other status
        // (no attachment, a lock) is tried again.
        v.falhou = !falha.isEmpty();
        if (v.falhou) {
            v.saida = falha;
            continue;
        }
        for (const QString& l : v.saida.split(u'\n', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = contagem.match(l);
            if (m.hasMatch())
                (m.captured(2) == QLatin1String("errors") ? v.erros : v.avisos)
                    [m.captured(1).trimmed() + u' ' + m.captured(2)] = m.captured(3).toInt();
            else if (l.trimmed() != QLatin1String("Summary of validation errors"))
                v.erros[l.trimmed()] = 1;  // a line gfix does not print for a whole file
        }
        if (v.erros.isEmpty())
            return v;
        v.detalhes = detalhe::Detalhes(banco, &falha);
        if (falha.isEmpty())
            return v;
        v.detalhes << falha;
    }
    return v;
}

// Every active index of these tables walked whole, in index order, against a
// natural scan of the table: the rows a query finds through an index are the
// rows it finds without one. Answers the first disagreement, empty when none.
inline QString IndicesConferem(TLogon& l, const QStringList& tabelas)
{
    for (const QString& tabela : tabelas) {
        const int natural = l.Valor(QStringLiteral("select count(*) from %1 plan (%1 natural)").arg(tabela)).toInt();
        QList<std::pair<QString, QString>> indices;  // name, ORDER BY of its segments
        QSqlQuery& q = l.ExecutaSql(
            QStringLiteral("Pesquisa"),
            QStringLiteral("select trim(i.RDB$INDEX_NAME), trim(s.RDB$FIELD_NAME), coalesce(i.RDB$INDEX_TYPE, 0) "
                           "from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                           "where i.RDB$RELATION_NAME = ? and coalesce(i.RDB$INDEX_INACTIVE, 0) = 0 "
                           "and i.RDB$EXPRESSION_BLR is null order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"),
            {tabela}, QStringLiteral("OPEN"));
        while (q.next()) {
            const QString coluna = q.value(1).toString() + (q.value(2).toInt() == 1 ? QStringLiteral(" desc") : QString());
            if (indices.isEmpty() || indices.last().first != q.value(0).toString())
                indices.append({q.value(0).toString(), coluna});
            else
                indices.last().second += u',' + coluna;
        }
        q.finish();
        for (const auto& [indice, ordem] : indices) {
            QSqlQuery& r = l.ExecutaSql(QStringLiteral("Pesquisa"),
                                        QStringLiteral("select 1 from %1 plan (%1 order %2) order by %3")
                                            .arg(tabela, indice, ordem),
                                        QStringLiteral("OPEN"));
            int pelo = 0;
            while (r.next())
                ++pelo;
            r.finish();
            if (pelo != natural)
                return QStringLiteral("%1 through %2: %3 rows, by a natural scan %4")
                    .arg(tabela, indice).arg(pelo).arg(natural);
        }
    }
    return {};
}

inline QStringList Saida(QProcess& p)
{
    p.waitForFinished(120000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

inline Decimal Soma(const QString& sql, const QVariantList& v = {}) { return Decimal::FromVariant(Logon->Valor(sql, v)); }
inline int Conta(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); }

// How long a process waits for another at a start line: minutes, for a loaded machine.
constexpr int kEsperaLargadaMs = 180000;

// A start line for processes started with its file as KESTROM_LARGADA: each says
// "PRONTO" once it is ready and waits for the file (EsperaLargada), then all go at once.
class Largada {
public:
    Largada() : arquivo_(QStringLiteral("%1/largada-%2").arg(dir_.path()).arg(QRandomGenerator::global()->generate())) {}
    QString Arquivo() const { return arquivo_; }
    // Lets them go once every one said it is ready; false when one never did.
    bool Vai(std::initializer_list<ProcessoFilho*> processos) const
    {
        bool prontos = true;
        for (ProcessoFilho* p : processos)
            prontos = p->EsperaLinha("PRONTO", kEsperaLargadaMs) && prontos;
        QFile f(arquivo_);
        f.open(QIODevice::WriteOnly);
        return prontos;
    }

private:
    QTemporaryDir dir_;
    QString arquivo_;
};

// In the started process, once it is ready: says so and waits for the start line
// of KESTROM_LARGADA, if any; false when it never came (the test is gone).
inline bool EsperaLargada()
{
    const QString largada = qEnvironmentVariable("KESTROM_LARGADA");
    if (largada.isEmpty())
        return true;
    std::printf("PRONTO\n");
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(largada)) {
        if (t.elapsed() > kEsperaLargadaMs)
            return false;
        QThread::usleep(500);
    }
    return true;
}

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
    if (!largada.Vai({pa.get(), pb.get()}))
        return {QStringLiteral("ERRO not ready")};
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
