/*
 * Shows a form that asks for a deliverer and a range of cash periods, then reports that
 * deliverer's commission rows. The constructor fills the deliverer box from DELICAD and both
 * period boxes through the logon. Imprime checks the range, reads the rows into TabComissao
 * through ComissaoEntrega and reloads the deliverer list. It then hands the rows to TFormEntComQ
 * for an A4 preview, or to TextoComissaoEntrega and EnviaTexto as text, as PaginaA4 decides.
 */
#include "delivery/FormEntCom.h"

#include "delivery/FormEntComQ.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QComboBox>
#include <QSqlQuery>

TFormEntCom::TFormEntCom(QWidget* parent)
    : TRelatorioDelivery(QStringLiteral("Relatorio de Comissão por Entrega"),
                         QStringLiteral("Relatório Comissão de Entrega"), QStringLiteral("&Confirmar"),
                         QStringLiteral("&Retornar"), parent)
{
    DBLookupComboBox1 = new QComboBox(this);
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    Campo(QStringLiteral("Informe o entregador"), DBLookupComboBox1);
    Campo(QStringLiteral("Periodo"), ComboBox1);
    Campo(QStringLiteral("a"), ComboBox2);
    AdicionaSaida();
    // If any of these loads fails, the error is shown and the form still opens, keeping whatever
    // was filled before the failure.
    try {
        CarregaEntregadores(QStringLiteral("NOME"));
        PreencheCaixas(ComboBox1, *Logon);
        PreencheCaixas(ComboBox2, *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormEntCom::CarregaEntregadores(const QString& ordem)
{
    // The current deliverer code is kept so that a reload keeps the choice. On the first load
    // there is no current item, so the value read is 0.
    const int atual = DBLookupComboBox1->currentData().toInt();
    DBLookupComboBox1->clear();
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("entregador"),
                                     QStringLiteral("select CODIGO, NOME from DELICAD order by ") + ordem, {},
                                     QStringLiteral("open"));
    // Each row adds NOME as the shown text and CODIGO as the item data, which is where Imprime
    // reads the code from.
    while (q.next())
        DBLookupComboBox1->addItem(q.value(1).toString(), q.value(0).toInt());
    const int i = DBLookupComboBox1->findData(atual);
    // If the kept code is gone, the first deliverer is chosen. An empty list leaves index -1,
    // which Imprime refuses.
    DBLookupComboBox1->setCurrentIndex(i >= 0 ? i : (DBLookupComboBox1->count() > 0 ? 0 : -1));
}

void TFormEntCom::Imprime()
{
    // When IntervaloCaixas rejects the range, the rows of the previous report are left untouched.
    if (!IntervaloCaixas(CaixaEscolhido(ComboBox1), CaixaEscolhido(ComboBox2), ComboBox2))
        return;
    // Cleared first, so a refusal or SQL failure below leaves no rows from an earlier report.
    TabComissao.clear();
    if (DBLookupComboBox1->currentIndex() < 0) {
        Dialogs::Notice(kErroAbrirArquivo);
        return;
    }
    const int codigo = DBLookupComboBox1->currentData().toInt();
    const QString nome = DBLookupComboBox1->currentText();
    const qint64 de = CaixaEscolhido(ComboBox1), ate = CaixaEscolhido(ComboBox2);
    try {
        // On an SQL failure the notice is shown, the rows stay empty and the deliverer list is not
        // reloaded.
        TabComissao = ComissaoEntrega(*Logon, codigo, de, ate);
    } catch (const SqlError&) {
        Dialogs::Notice(kErroAbrirArquivo);
        return;
    }
    // The list comes back in code order after each report, the choice kept.
    CarregaEntregadores(QStringLiteral("CODIGO"));
    // Example: periods 12 to 15 and deliverer 7 "JOAO" give the header lines "PERIODO DE 12 A 15"
    // and "Codigo/Nome 7 JOAO".
    if (PaginaA4()) {
        TFormEntComQ rel(TabComissao);
        rel.QRLabelPeriodo = QString::number(de) + QStringLiteral(" A ") + QString::number(ate);
        rel.QRLabelEntregador = QStringLiteral("Codigo/Nome ") + QString::number(codigo) + QStringLiteral(" ") + nome;
        rel.Relatorio()->Visualiza(this);
        return;
    }
    // The text is built into the member imptexto, so it stays readable after the report is sent.
    TextoComissaoEntrega(imptexto, TabComissao, nome);
    EnviaTexto(imptexto);
}
