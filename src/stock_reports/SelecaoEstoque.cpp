/*
 * Builds a stock-report selection dialog as a vertical layout: a heading, then a form that the
 * helper methods fill row by row, then a progress bar and buttons. Callers add their fields first
 * and call Botoes last, because Botoes appends the progress label, bar and buttons to the bottom
 * of the outer layout. The print and return buttons are created in the constructor but are placed
 * only by Botoes. Every close of the dialog closes the shared tables, and showing it puts focus on
 * the first field.
 */
#include "stock_reports/SelecaoEstoque.h"

#include "foundation/CampoData.h"
#include "foundation/FocoInicial.h"
#include "finance/RelatorioBase.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

SelecaoEstoque::SelecaoEstoque(const QString& caption, const QString& heading, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(heading, this));
    campos = new QFormLayout;
    lay->addLayout(campos);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    BitBtnImprimir = new QPushButton(this);
    BitBtnRetorna = new QPushButton(this);
    BitBtnImprimir->setToolTip(DicaImprimir());
    BitBtnImprimir->setAutoDefault(false);
    BitBtnRetorna->setAutoDefault(false);
    // Return only rejects. The print button gets no handler here, so callers connect their own.
    connect(BitBtnRetorna, &QPushButton::clicked, this, &QDialog::reject);
    // finished is emitted on accept and on reject alike, so the tables are closed however the
    // dialog ends.
    connect(this, &QDialog::finished, [] { Logon->FechaTabelas(); });
}

void SelecaoEstoque::Opcao(const QString& titulo, int inicial)
{
    RadioGroup1 = new Cadastro::RadioGroup(titulo, {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 2,
                                           this);
    // A negative inicial leaves both options unchecked.
    if (inicial >= 0)
        RadioGroup1->SetItemIndex(inicial);
    campos->addRow(RadioGroup1);
}

// Without Opcao, RadioGroup1 stays null and this reads as "not printing". Index 0 is "Impressora".
bool SelecaoEstoque::Imprime() const { return RadioGroup1 && RadioGroup1->ItemIndex() == 0; }

QComboBox* SelecaoEstoque::Grupos(const QString& rotulo, int digitos, const QString& separador)
{
    auto* c = new QComboBox(this);
    CamposEstoque::Executa([&] { c->addItems(RelatoriosEstoque::Grupos(*Logon, digitos, separador)); });
    // On an empty list the combo keeps no selection (index -1).
    c->setCurrentIndex(0);
    campos->addRow(rotulo, c);
    return c;
}

// The two new fields are handed back through de and ate, so both pointers must be non-null.
void SelecaoEstoque::Periodo(const QString& rotulo, const QString& meio, QLineEdit** de, QLineEdit** ate)
{
    *de = CamposEstoque::Data(this);
    *ate = CamposEstoque::Data(this);
    // Both dates sit in one row of the form: a refusal names the row's caption
    // ("Periodo"), not "Data" or the "a" between them.
    for (QLineEdit* e : {*de, *ate})
        Cadastro::CampoData(e, rotulo.trimmed());
    auto* h = new QHBoxLayout;
    h->addWidget(*de);
    h->addWidget(new QLabel(meio, this));
    h->addWidget(*ate);
    h->addStretch();
    campos->addRow(rotulo, h);
}

QLineEdit* SelecaoEstoque::CampoComDica(const QString& rotulo, const QString& dica)
{
    auto* e = new QLineEdit(this);
    auto* h = new QHBoxLayout;
    h->addWidget(e);
    h->addWidget(new QLabel(dica, this));
    campos->addRow(rotulo, h);
    return e;
}

void SelecaoEstoque::ReabilitaAoEntrar(const QList<QLineEdit*>& campos)
{
    for (QLineEdit* c : campos)
        CamposEstoque::AoEntrar(c, [this] { BitBtnImprimir->setEnabled(true); });
}

qint64 SelecaoEstoque::NotaFiscal(QLineEdit* campo)
{
    bool inteiro = false;
    const qint64 nota = campo->text().trimmed().toLongLong(&inteiro);
    // " 123 " gives 123. Text such as "12a" or "" is overwritten with "0" and gives 0.
    if (inteiro)
        return nota;
    campo->setText(QStringLiteral("0"));
    return 0;
}

void SelecaoEstoque::Botoes(const QString& imprimir, const QString& retorna, const QList<QWidget*>& outros)
{
    BitBtnImprimir->setText(imprimir);
    BitBtnRetorna->setText(retorna);
    // The cast relies on the QVBoxLayout made in the constructor. Call this once, after every
    // field, so that the progress bar and buttons sit below them.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addWidget(new QLabel(QStringLiteral("Progresso"), this));
    lay->addWidget(ProgressBar1);
    // The caller's extra widgets come before print and return.
    lay->addLayout(Cadastro::Botoes(outros + QList<QWidget*>{BitBtnImprimir, BitBtnRetorna}));
}

void SelecaoEstoque::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus is set after the base handler has shown the widgets.
    FocoNoPrimeiroCampo(*this);
}
