/*
 * Builds the customer and supplier lists. LinhasCadastro turns each record of an open query into
 * four rows of five generic fields C1 to C5: code, name and address; city, state, postal code, tax
 * number and state registration; phone and fax; then a row of dashes as a rule. Lista gives both
 * lists the same layout, changing only the title and three captions, so each column caption names
 * what that column holds on each of the record's lines.
 */
#include "stock_reports/FormListCliQui.h"

#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "platform/Relogio.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Generic field names, because one column carries a different field on each line of a record.
const QStringList kCampos = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
                             QStringLiteral("C5")};

// Shared by both public reports; fornecedor only picks the title and the name, tax number and
// registration captions.
BandReport Lista(TLogon& logon, ReportData dados, bool fornecedor)
{
    BandReport r;
    r.titulo = fornecedor ? QStringLiteral("Listegem de Fornecedores") : QStringLiteral("Listegem de Clientes");
    r.papel = BandReport::Papel::A4;
    // Only the company name is printed, from the first EMPRESA row.
    r.empresa = {QStringLiteral("EMPRESA ") + logon.Valor(QStringLiteral("select first 1 EMPRESA from EMPRESA")).toString()};
    // The heading holds today's date as "dd/MM/yyyy", so the separate date and time is turned off
    // below.
    r.cabecalho << QStringLiteral("DATA ") + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    r.dataHora = false;
    const QString nome = fornecedor ? QStringLiteral("NOME DO FORNECEDOR") : QStringLiteral("NOME DO CLIENTE");
    const QString cnpj = fornecedor ? QStringLiteral("CNPJ") : QStringLiteral("CPF/CNPJ");
    const QString ie = fornecedor ? QStringLiteral("I.ESTADUAL") : QStringLiteral("RG/I.ESTADUAL");
    // Each column caption names what that column holds on the record's three lines.
    r.colunas = {{QStringLiteral("CODIGO / CIDADE / TELEFONE"), kCampos[0], 45},
                 {nome + QStringLiteral(" / ESTADO / FAX"), kCampos[1], 55},
                 {QStringLiteral("ENDEREÇO / CEP"), kCampos[2], 45},
                 {cnpj, kCampos[3], 25},
                 {ie, kCampos[4], 20}};
    r.dados = std::move(dados);
    return r;
}

}  // namespace

ReportData LinhasCadastro(QSqlQuery& q, bool fornecedor)
{
    Q_UNUSED(fornecedor);
    ReportData d;
    d.campos = kCampos;
    // Reads a field by name; null becomes an empty string and text is trimmed.
    auto t = [&](const char* campo) {
        const QVariant v = q.value(QString::fromLatin1(campo));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    while (q.next()) {
        // Each record adds four rows, so a query of 10 records gives 40 rows.
        d.Adiciona({t("CODIGO"), t("NOME"), t("ENDERECO"), QString(), QString()});
        d.Adiciona({t("CIDADE"), t("ESTADO"), t("CEP"), t("CNPJ"), t("ESTADUAL")});
        d.Adiciona({t("FONE"), t("FAX"), QString(), QString(), QString()});
        // The dash counts give each column's rule its own length.
        d.Adiciona({QString(40, QLatin1Char('-')), QString(50, QLatin1Char('-')), QString(40, QLatin1Char('-')),
                    QString(22, QLatin1Char('-')), QString(18, QLatin1Char('-'))});
    }
    return d;
}

BandReport TFormListCliQui(TLogon& logon, ReportData dados) { return Lista(logon, std::move(dados), false); }

BandReport TFormForQui(TLogon& logon, ReportData dados) { return Lista(logon, std::move(dados), true); }
