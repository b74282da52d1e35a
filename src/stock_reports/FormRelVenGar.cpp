/*
 * Builds the "Vendas por Garcom" dialog: a waiter list read from VENDEDOR, two period fields, a
 * product code with a picker button, and a force-preview box. On confirm, Imprime writes the
 * cleaned-up values back into the fields and rejects a range that runs backwards. It then passes
 * the waiter, the range and the six-digit product to VendasRel::VendasPorGarcom and sends the
 * lines to SaidaPagamento. Each list entry starts with the waiter code as text, and Garcom reads
 * it back from there.
 */
#include "stock_reports/FormRelVenGar.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/VendasRelatorios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

TFormRelVenGar::TFormRelVenGar(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Vendas por Garcom"), parent, QStringLiteral("&Confirma"),
                     QStringLiteral("Cancela"))
{
    ComboBox1 = new QComboBox(this);
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Vendedor"),
                                     QStringLiteral("select CODIGO, NOME from VENDEDOR order by NOME"),
                                     QStringLiteral("open"));
    while (q.next())
        ComboBox1->addItem(QStringLiteral("%1").arg(q.value(0).toLongLong(), 3, 10, QChar(u'0')) + u' '
                           + q.value(1).toString().trimmed());
    Campo(QStringLiteral("Garçom"), ComboBox1);
    Edit1 = CampoCaixa(QStringLiteral("do Caixa"));
    Edit2 = CampoCaixa(QStringLiteral("ao"));

    auto* produto = new QWidget(this);
    auto* h = new QHBoxLayout(produto);
    h->setContentsMargins(0, 0, 0, 0);
    Edit3 = new QLineEdit(QStringLiteral("0"), produto);
    SpeedButton5 = new QToolButton(produto);
    SpeedButton5->setText(QStringLiteral("..."));
    NomeProduto = new QLabel(produto);
    h->addWidget(Edit3);
    h->addWidget(SpeedButton5);
    h->addWidget(NomeProduto, 1);
    Campo(QStringLiteral("Codigo Produto (0 [Zero] para todos)"), produto);
    // The picker writes the chosen code into Edit3, and the name label is cleared rather than
    // filled.
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        CamposEstoque::EscolheProdutoPara(Edit3, this);
        NomeProduto->clear();
        Edit3->setFocus();
    });
    AdicionaForcarVisualizar(QStringLiteral("  Forçar Visualizar"));
    MensagemCaixas(QStringLiteral(" Data final menor que data inicial  "));
}

qint64 TFormRelVenGar::Garcom(const QString& texto)
{
    bool ok = false;
    // Text whose first three characters do not parse as a number, including an empty list, gives
    // 0.
    const qint64 g = texto.left(3).trimmed().toLongLong(&ok);
    return ok ? g : 0;
}

void TFormRelVenGar::Imprime()
{
    const qint64 w = Garcom(ComboBox1->currentText());
    const qint64 de = Caixa(Edit1), ate = Caixa(Edit2);
    // The fields show the numbers Caixa actually read, even when the range is then rejected below.
    Edit1->setText(QString::number(de));
    Edit2->setText(QString::number(ate));
    bool ok = false;
    const qint64 p = Edit3->text().trimmed().toLongLong(&ok);
    // A numeric code becomes six digits, so 42 gives "000042" and "0" gives "000000", which means
    // all products. An empty field also gives "000000", and any other text is passed on as typed.
    const QString produto = ok ? QStringLiteral("%1").arg(p, 6, 10, QChar(u'0'))
                               : (Edit3->text().trimmed().isEmpty() ? QStringLiteral("000000") : Edit3->text().trimmed());
    Edit3->setText(produto);
    // The check comes after the normalisation, so a rejected form still shows what was read.
    if (ate < de) {
        Dialogs::Notice(QStringLiteral(" Data final menor que data inicial  "));
        return;
    }
    IniciaTexto(imptexto);
    imptexto.Lines = VendasRel::VendasPorGarcom(*Logon, w, de, ate, produto, Relogio::Hoje());
    SaidaPagamento(imptexto, ForcarVisualizar->isChecked());
}
