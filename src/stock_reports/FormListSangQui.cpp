/*
 * Lays out the withdrawal and top-up report: period, date, terminal and history columns, then two
 * value columns built by Lado from each row's DC and VALOR fields, so each amount prints in only
 * one of them.
 */
#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

namespace {
// The value under its own column: "1" is a withdrawal, anything else a top-up.
ReportColumn Lado(const QString& titulo, bool sangria)
{
    // The value counted in this column: VALOR rounded to two places when the row's side matches, a
    // default Decimal otherwise.
    auto valor = [sangria](const ReportRow& l) {
        const bool ehSangria = l.Texto(QStringLiteral("DC")) == QLatin1String("1");
        return ehSangria == sangria ? l.Numero(QStringLiteral("VALOR")).Rounded(2) : Decimal();
    };
    const ReportFormat f = Formato(QStringLiteral("0.00"));
    // The column has no field name; its printed text and its value come from the two functions
    // instead.
    return ReportColumn{titulo, QString(), 28, Qt::AlignRight, f,
                        [sangria, f, valor](const ReportRow& l) {
                            const bool ehSangria = l.Texto(QStringLiteral("DC")) == QLatin1String("1");
                            // Example: DC "1" and VALOR 12.5 print "12.50" under SANGRIA and leave
                            // REFORÇO blank; DC "0" prints it under REFORÇO.
                            return ehSangria == sangria ? f(valor(l)) : QString();
                        },
                        true, valor};
}
}  // namespace

BandReport TFormListSangQui(const QString& faixa)
{
    BandReport r;
    r.titulo = QStringLiteral("Listagem de Sangrias e Reforço de Caixa");
    r.papel = BandReport::Papel::A4;
    r.empresa = LinhasEmpresa(*Logon);
    r.cabecalho << faixa;
    r.colunas = {{QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), 18},
                 Auditoria::ColunaData(QStringLiteral("DATA"), QStringLiteral("DATA"), 24),
                 {QStringLiteral("TERMINAL"), QStringLiteral("TERMINAL"), 20},
                 {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), 60},
                 Lado(QStringLiteral("SANGRIA"), true),
                 Lado(QStringLiteral("REFORÇO"), false)};
    // An empty label leaves the overall line unnamed.
    r.rotuloGeral = QString();
    return r;
}
