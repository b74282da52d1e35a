/*
 * Report of takings per cash period. LeFaturamento runs three grouped reads inside one transaction
 * and merges them per period. TextoFaturamento lays the rows out as fixed-width text lines.
 * TFormFecMes gathers the period range, payment form and options, runs both steps, and sends the
 * text to preview or printer.
 */
#include "finance/FormFecMes.h"

#include "foundation/Logon.h"
#include "foundation/Percorre.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>

namespace {

void Le(TLogon& l, const QString& sql, const QVariantList& valores,
        const std::function<void(const QSqlQuery&)>& linha)
{
    // Every read in this file goes through Percorre under the query name "FecMes".
    Percorre(l, QStringLiteral("FecMes"), sql, valores, linha);
}

Decimal Dec(const QSqlQuery& q, int i) { return Decimal::FromVariant(q.value(i)); }

// The 38-dash ruler that separates the heading, the rows and the totals.
QString Regra() { return QString(38, u'-'); }

}  // namespace

QList<FaturamentoCaixa> LeFaturamento(TLogon& l, qint64 primeiro, qint64 ultimo, const QString& forma)
{
    // Keyed by period, so each of the three reads lands on the same record for a period, and the
    // output comes out in ascending period order.
    QMap<qint64, FaturamentoCaixa> caixas;
    const QVariantList faixa{primeiro, ultimo};
    Transacao t(l);  // one snapshot: takings and fees of the same moment
    // Amounts are VALOR plus JUROS, with nulls counted as zero. The chosen form is matched on the
    // first two characters of the trimmed DUPLICATA: for forma "01 DINHEIRO" the parameter is
    // "01".
    Le(l,
       QStringLiteral("select CAIXA, sum(coalesce(VALOR, 0) + coalesce(JUROS, 0)), "
                      "sum(case when substring(trim(DUPLICATA) from 1 for 2) = ? "
                      "then coalesce(VALOR, 0) + coalesce(JUROS, 0) else 0 end) "
                      "from RECARQ where CAIXA between ? and ? group by CAIXA"),
       {forma.left(2), primeiro, ultimo}, [&](const QSqlQuery& q) {
           FaturamentoCaixa& c = caixas[q.value(0).toLongLong()];
           c.todas = Dec(q, 1);
           c.escolhida = Dec(q, 2);
       });
    // TIPO 1 is summed as service charge and TIPO 2 as couvert; other types count in neither.
    Le(l,
       QStringLiteral("select CAIXA, sum(case when TIPO = 1 then VALOR else 0 end), "
                      "sum(case when TIPO = 2 then VALOR else 0 end) "
                      "from SERVICO where CAIXA between ? and ? group by CAIXA"),
       faixa, [&](const QSqlQuery& q) {
           FaturamentoCaixa& c = caixas[q.value(0).toLongLong()];
           c.servico = Dec(q, 1);
           c.couver = Dec(q, 2);
       });
    // Each period keeps its own date, even one with fees but no payments.
    Le(l, QStringLiteral("select CAIXA, min(DATA) from CONTDATA where CAIXA between ? and ? group by CAIXA"), faixa,
       [&](const QSqlQuery& q) {
           // A date attaches only to periods the two money reads already created. A period found
           // only in CONTDATA yields no row.
           auto it = caixas.find(q.value(0).toLongLong());
           if (it != caixas.end())
               it->data = q.value(1).toDate();
       });
    t.Commit();
    QList<FaturamentoCaixa> linhas;
    for (auto it = caixas.begin(); it != caixas.end(); ++it) {
        FaturamentoCaixa& c = it.value();
        c.caixa = it.key();
        // The test is on the sum of the four amounts, so a period where they add to zero is
        // dropped. For example, escolhida 0, todas 0, servico 5 and couver -5 gives no row.
        if (!(c.escolhida + c.todas + c.servico + c.couver).IsZero())
            linhas << c;
    }
    return linhas;
}

void TextoFaturamento(ImpTexto& t, const QList<FaturamentoCaixa>& linhas, const QString& primeiro,
                      const QString& ultimo, const QString& nomeForma, bool taxas)
{
    // Every amount is right-aligned in 10 characters with the "0.00" pattern.
    const auto num = [](const Decimal& v) { return AlinhaDireita(QStringLiteral("0.00"), 10, v); };
    const auto data = [](const FaturamentoCaixa& c) {
        return c.data.isValid() ? c.data.toString(QStringLiteral("dd/MM/yy")) : QString();
    };
    const QString caixas = QStringLiteral("Caixas de :") + primeiro.trimmed() + QStringLiteral(" a ") + ultimo.trimmed();
    IniciaTexto(t);
    t.Add(QStringLiteral("FATURAMENTO POR PERIODO"));
    t.Add(NomeEmpresa);
    t.Add(EnderecoEmpresa);
    t.Add(CidadeEmpresa + QStringLiteral("  -  ") + EstadoEmpresa);
    t.Add(caixas);
    t.Add(Regra());
    // mid(3, 14) drops the two-digit code and the space, so "01 DINHEIRO" heads the column as
    // "DINHEIRO", padded to 10.
    t.Add(QStringLiteral("Caixa  Data  ") + CompletaEspacos(nomeForma.mid(3, 14), 10) + QStringLiteral("   Total "));
    t.Add(Regra());
    Decimal escolhida, todas, servico, couver;
    for (const FaturamentoCaixa& c : linhas) {
        t.Add(CompletaEspacos(QString::number(c.caixa), 5) + u' ' + CompletaEspacos(data(c), 8) + QStringLiteral("  ") +
              num(c.escolhida) + QStringLiteral("  ") + num(c.todas));
        escolhida += c.escolhida;
        todas += c.todas;
        servico += c.servico;
        couver += c.couver;
    }
    t.Add(Regra());
    t.Add(CompletaEspacos(QStringLiteral(" "), 14) + QStringLiteral("  ") + num(escolhida) + QStringLiteral("  ") +
          num(todas));
    t.Add(CompletaEspacos(QStringLiteral("COUVER/TX SERVICO"), 26) + QStringLiteral("  ") + num(servico + couver));
    t.Add(QStringLiteral("                        --------------"));
    // The net total is all forms less both fees. For example, todas 1000.00 with servico 80.00 and
    // couver 20.00 prints 900.00.
    t.Add(CompletaEspacos(QStringLiteral("TOTAL"), 26) + QStringLiteral("  ") + num(todas - (servico + couver)));
    t.Add(QString());
    t.Add(QString());
    // The optional second block lists couvert and service charge separately for each period, over
    // the same rows.
    if (taxas) {
        t.Add(QStringLiteral("COUVER / TX SERVICO PERIODO"));
        t.Add(caixas);
        t.Add(Regra());
        t.Add(QStringLiteral("Caixa  Data  Couver      Tx Servico "));
        t.Add(Regra());
        for (const FaturamentoCaixa& c : linhas)
            t.Add(CompletaEspacos(QString::number(c.caixa), 5) + u' ' + CompletaEspacos(data(c), 8) +
                  QStringLiteral("  ") + num(c.couver) + QStringLiteral("  ") + num(c.servico));
        t.Add(Regra());
        t.Add(CompletaEspacos(QStringLiteral(" "), 14) + QStringLiteral("  ") + num(couver) + QStringLiteral("  ") +
              num(servico));
        t.Add(QString());
        t.Add(QString());
    }
    for (int i = 0; i < 6; ++i)
        t.Add(QString());
}

TFormFecMes::TFormFecMes(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Faturamento por Periodo"), parent, QStringLiteral("Imprimir"),
                     QStringLiteral("Retornar"))
{
    Campo(QString(), new QLabel(QStringLiteral("Fechamento do Caixa - Não Fiscal"), this));
    Edit1 = CampoCaixa(QStringLiteral("Caixa Numero de"));
    Edit2 = CampoCaixa(QStringLiteral("a"));
    EnterImprime(Edit2);
    ComboBox1 = new QComboBox(this);
    Campo(QStringLiteral("Tipo Pagamento"), ComboBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir Couver e Taxa de Servico"), this);
    Campo(QString(), CheckBox1);
    CheckBox2 = new QCheckBox(QStringLiteral("Visualizar o relatório"), this);
    CheckBox2->setChecked(true);
    Campo(QString(), CheckBox2);
    BotaoRetornar->setToolTip(QStringLiteral("Retornar ao menu principal"));
    // The forms are read once, at construction. Each item is the zero-padded two-digit code, a
    // space and the name: CD 1 named DINHEIRO becomes "01 DINHEIRO", the shape LeFaturamento and
    // TextoFaturamento take apart.
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("FecMes"), QStringLiteral("select CD, NOME from FORMAPAGA order by CD"),
                                     {}, QStringLiteral("OPEN"));
    while (q.next())
        ComboBox1->addItem(QString::number(q.value(0).toInt()).rightJustified(2, u'0') + u' ' + q.value(1).toString());
    // Releases the open result set of the named query.
    q.finish();
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
}

void TFormFecMes::Imprime()
{
    // The base refused a last period before the first: counting up never meets it.
    const qint64 primeiro = Caixa(Edit1), ultimo = Caixa(Edit2);
    const QList<FaturamentoCaixa> linhas = LeFaturamento(*Logon, primeiro, ultimo, ComboBox1->currentText());
    // The step count is the width of the range: periods 10 to 15 give 5 steps.
    ProgressoPassos(ultimo - primeiro, primeiro, ultimo);
    // The raw field texts are passed in, and TextoFaturamento trims them for its heading.
    TextoFaturamento(imptexto, linhas, Edit1->text(), Edit2->text(), ComboBox1->currentText(), CheckBox1->isChecked());
    if (CheckBox2->isChecked())
        SaidaVisualizar(imptexto);
    else
        SaidaModoImpressora(imptexto);
}
