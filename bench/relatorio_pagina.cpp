// A page report of 100,000 stock rows grouped by cash period, from the query to a
// PDF file, against the floor of reading the same rows.
#include "common/Bench.h"
#include "finance/RelatorioBase.h"
#include "platform/PageReport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Times one stock report from query to PDF, three repetitions, with a target of one statement.
// Each run queries at most 100,000 ESTFIC rows of cash periods 1 to Bench::kCaixa, ordered by
// period then ID so the rows of one period arrive together for the CAIXA grouping. It builds a
// band report with a title, four company lines, a heading naming the period range and five
// columns; Qtd and Valor are right aligned in the "#,##0.00" format. Group bands read "Caixa "
// plus the period. The rows are loaded and the query finished, and the time so far is the read
// time; any count other than 100,000 throws. The report is then moved into PageReport and saved to
// relatorio.pdf in a static temporary directory that outlives each run, and a failure throws its
// message. KESTROM_BENCH_DETALHE prints the read and render milliseconds.
int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("page report, 100000 rows"), [](Bench::Ambiente& a) {
        static QTemporaryDir dir;
        Bench::Passo p;
        p.repeticoes = 3;
        p.unidade = QStringLiteral("report");
        p.alvoSentencas = 1;
        p.alvoRedeMs = 0;  // a report: through the network it answers to its floor only
        TLogon* logon = a.logon;
        p.executa = [logon] {
            QElapsedTimer t;
            t.start();
            QSqlQuery& q = logon->ExecutaSql(
                QStringLiteral("Pesquisa"),
                QStringLiteral("select first 100000 CAIXA, DATA, CODIGO, HISTORICO, SAIDA, VALOR from ESTFIC "
                               "where CAIXA between ? and ? order by CAIXA, ID"),
                {1, Bench::kCaixa}, QStringLiteral("open"));
            BandReport r;
            r.titulo = QStringLiteral("MOVIMENTO DE ESTOQUE POR CAIXA");
            r.empresa = {QStringLiteral("BAR DO BENCH"), QStringLiteral("RUA A, 1"), QStringLiteral("SANTOS - SP"),
                         QStringLiteral("CNPJ: 1")};
            r.cabecalho << QStringLiteral("Caixas de N. 1 a %1").arg(Bench::kCaixa);
            const ReportFormat dinheiro = Formato(QStringLiteral("#,##0.00"));
            r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                         {QStringLiteral("Codigo"), QStringLiteral("CODIGO"), 20},
                         {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 80},
                         {QStringLiteral("Qtd"), QStringLiteral("SAIDA"), 20, Qt::AlignRight, dinheiro, {}, true},
                         {QStringLiteral("Valor"), QStringLiteral("VALOR"), 30, Qt::AlignRight, dinheiro, {}, true}};
            r.grupo = QStringLiteral("CAIXA");
            r.tituloGrupo = [](const ReportRow& row) { return QStringLiteral("Caixa ") + row.Texto(QStringLiteral("CAIXA")); };
            r.dados = ReportData::DaConsulta(q);
            q.finish();
            const double leitura = t.nsecsElapsed() / 1e6;
            if (r.dados.Linhas() != 100000)
                throw SqlError(QStringLiteral("expected 100000 rows, got %1").arg(r.dados.Linhas()), QString());
            QString erro;
            if (!PageReport(std::move(r)).SalvaPdf(dir.filePath(QStringLiteral("relatorio.pdf")), &erro))
                throw SqlError(erro, QString());
            // Where the time goes: the rows read, then bands and pages to the file.
            if (qEnvironmentVariableIsSet("KESTROM_BENCH_DETALHE"))
                std::printf("  read %.0f ms, rendered %.0f ms\n", leitura, t.nsecsElapsed() / 1e6 - leitura);
        };
        return p;
    });
}
