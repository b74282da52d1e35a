/*
 * Finds customers whose birthday or wedding anniversary falls in a period and lays them out as a
 * page report. Aniversariantes reads every customer in name order, skips rows without the chosen
 * date, and keeps those for which AniversarioNoPeriodo holds, writing the day and month with
 * TextoAniversario. TFormListAni then wraps those rows with the company lines read from EMPRESA,
 * the period text and a caller-named date column.
 */
#include "stock_reports/FormListAni.h"

#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"

#include <QSqlQuery>

bool AniversarioNoPeriodo(const QDate& data, const QDate& inicio, const QDate& fim)
{
    // An invalid date or a reversed period never matches.
    if (!data.isValid() || !inicio.isValid() || !fim.isValid() || inicio > fim)
        return false;
    // Example: 2020-12-31 to 2022-01-01 spans all of 2021, so any date matches.
    if (fim.year() - inicio.year() > 1)
        return true;  // a period longer than a year holds every day
    // Otherwise the period touches at most two years; each one is tried, which is how a December
    // to January period finds both ends.
    for (int ano = inicio.year(); ano <= fim.year(); ++ano) {
        QDate a(ano, data.month(), data.day());
        // 29 February in a common year: 2000-02-29 against 2023-02-01 to 2023-03-01 tries
        // 2023-02-28, which is inside.
        if (!a.isValid())
            a = QDate(ano, 2, 28);
        if (inicio <= a && a <= fim)
            return true;
    }
    return false;
}

QString TextoAniversario(const QDate& data)
{
    return QStringLiteral("Dia:") + data.toString(QStringLiteral("dd")) + QStringLiteral(" Mes: ") +
           data.toString(QStringLiteral("MM"));
}

ReportData Aniversariantes(TLogon& logon, const QDate& inicio, const QDate& fim, bool casamento)
{
    ReportData d;
    d.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("FONE"), QStringLiteral("DIA")};
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Clientes"),
                                    QStringLiteral("select CODIGO, NOME, FONE, NASC, CASAMENTO from CLIENTES order by NOME"),
                                    QStringLiteral("open"));
    while (q.next()) {
        // Column 4 is CASAMENTO and 3 is NASC, as in the select.
        const QVariant v = q.value(casamento ? 4 : 3);
        if (v.isNull())
            continue;
        const QDate data = v.toDate();
        if (AniversarioNoPeriodo(data, inicio, fim))
            d.Adiciona({q.value(0), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), TextoAniversario(data)});
    }
    q.finish();
    return d;
}

BandReport TFormListAni(TLogon& logon, ReportData dados, const QString& titulo, const QString& coluna,
                        const QString& periodo)
{
    BandReport r;
    r.titulo = titulo;
    r.papel = BandReport::Papel::A4;
    // Reads the first EMPRESA row once; with no row the list stays empty and each label below gets
    // an empty value.
    const QList<QVariant> e = [&] {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Empresa"),
                                        QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ from EMPRESA"),
                                        QStringLiteral("open"));
        QList<QVariant> v;
        if (q.next())
            for (int i = 0; i < 5; ++i)
                v << q.value(i);
        q.finish();
        return v;
    }();
    const QStringList rotulos = {QStringLiteral("EMPRESA "), QStringLiteral("ENDEREÇO "), QStringLiteral("CIDADE "),
                                 QStringLiteral("ESTADO "), QStringLiteral("CNPJ ")};
    // e.value(i) yields an empty QVariant past the list end, so all five labels always print.
    for (int i = 0; i < rotulos.size(); ++i)
        r.empresa << rotulos[i] + e.value(i).toString().trimmed();
    r.cabecalho << periodo;
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 20, Qt::AlignRight},
                 {QStringLiteral("NOME DO CLIENTE"), QStringLiteral("NOME"), 80},
                 {QStringLiteral("TELEFONE"), QStringLiteral("FONE"), 40},
                 {coluna, QStringLiteral("DIA"), 40}};
    r.dados = std::move(dados);
    return r;
}
