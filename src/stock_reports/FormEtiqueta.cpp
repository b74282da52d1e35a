/*
 * Collects the options for barcode labels: a product code range, labels per line, copies, an
 * option to hide the price, the company name and the paper size. On confirm it reads the products
 * in the range, builds the label rows and hands a TFormEtiqBar to the Mostrar hook, or previews it
 * when no hook is set. Every way of closing the dialog runs done, which closes the open tables.
 */
#include "stock_reports/FormEtiqueta.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Decimal.h"
#include "platform/Modal.h"
#include "foundation/ProductCode.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/FormAjuEti1.h"
#include "stock_reports/FormEtiqBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TFormEtiqueta::TFormEtiqueta(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Etiquetas Codigo de Barra"), this));
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    // 14 characters at most per code.
    Edit1->setMaxLength(14);
    Edit2->setMaxLength(14);
    auto* codigos = new QHBoxLayout;
    codigos->addWidget(Edit1);
    codigos->addWidget(new QLabel(QStringLiteral("a"), this));
    codigos->addWidget(Edit2);
    form->addRow(QStringLiteral("Codigo"), codigos);
    form->addRow(QStringLiteral("Modelo da Etiqueta"), new QLabel(QStringLiteral("16,93 x 44,45 mm  pimaco 6089"), this));
    PorLinha = new Cadastro::RadioGroup(QStringLiteral("| Etiqueta por linha |"),
                                        {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"), QStringLiteral("3 p/linha"),
                                         QStringLiteral("4 p/linha")},
                                        4, this);
    // Index 3 is "4 p/linha". The confirm handler adds 1, so indexes 0 to 3 become 1 to 4 labels
    // per line.
    PorLinha->SetItemIndex(3);
    form->addRow(PorLinha);
    Copias = new QComboBox(this);
    Copias->addItem(QStringLiteral("01 de cada"));
    // The combo gets "01" and then 04, 08 up to 60, which makes 16 entries. MontaLinhas receives
    // the entry index, not the copy count, so index 1 means 4 copies.
    for (int n = 4; n <= 60; n += 4)
        Copias->addItem(QStringLiteral("%1 de cada").arg(n, 2, 10, QLatin1Char('0')));
    form->addRow(QStringLiteral("Opção de impressão"), Copias);
    SemPreco = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda /Marca"), this);
    form->addRow(SemPreco);
    // The scope operator reaches the global company name, which the member of the same name hides.
    NomeEmpresa = new QLineEdit(::NomeEmpresa.toUpper(), this);
    Cadastro::Maiusculas(NomeEmpresa);
    form->addRow(QStringLiteral("| Empresa |  Nome da Empresa"), NomeEmpresa);
    Papel = new Cadastro::RadioGroup(QStringLiteral("| Tipo de Papel |"),
                                     {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")}, 2, this);
    Papel->SetItemIndex(0);
    form->addRow(Papel);
    lay->addLayout(form);
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar"), this);
    Retornar = new QPushButton(QStringLiteral("Retornar"), this);
    Ajustar = new QPushButton(QStringLiteral("Ajustar Etiqueta na folha"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn2, Retornar, Ajustar}));
    connect(BitBtn2, &QPushButton::clicked, this, &TFormEtiqueta::BitBtn2Click);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Ajustar, &QPushButton::clicked, this, &TFormEtiqueta::AjustarClick);
    Cadastro::EnterVai(Edit1, Edit2);
    Cadastro::EnterVai(Edit2, BitBtn2);
    // Each code is normalised by SeisDigitos on leaving its field, and again when the query binds
    // the values.
    for (QLineEdit* e : {Edit1, Edit2})
        Cadastro::AoSair(e, [e] { e->setText(SeisDigitos(e->text())); });

    // Fills the fields with the lowest and the highest product codes. Executa reports a failure
    // here, and the fields stay empty.
    CamposEstoque::Executa([&] {
        Edit1->setText(Logon->Valor(QStringLiteral("select first 1 codigo from produtos order by codigo")).toString().trimmed());
        Edit2->setText(
            Logon->Valor(QStringLiteral("select first 1 codigo from produtos order by codigo desc")).toString().trimmed());
    });
}

QList<Etiquetas::Produto> TFormEtiqueta::Produtos()
{
    QList<Etiquetas::Produto> lista;
    // Both bounds are normalised by SeisDigitos before binding, so a hand-typed short code is
    // padded the same way as in the field.
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                     QStringLiteral("select codigo,nome,valor from produtos where (codigo between ? and ?)"),
                                     QVariantList{SeisDigitos(Edit1->text()), SeisDigitos(Edit2->text())},
                                     QStringLiteral("open"));
    const bool semPreco = SemPreco->isChecked();
    while (q.next()) {
        // Names are cut to 25 characters; the price starts empty.
        Etiquetas::Produto p{q.value(0).toString(), q.value(1).toString().left(25), QString()};
        // A price is set only when it is wanted. A null valor gives no price; any other value is
        // formatted as "0.00", right-aligned in 12 characters and then trimmed.
        if (!semPreco)
            p.preco = q.value(2).isNull()
                          ? std::nullopt
                          : std::optional<QString>(
                                AlinhaDireita(QStringLiteral("0.00"), 12, Decimal::FromVariant(q.value(2))).trimmed());
        lista << p;
    }
    // Releases the query once all rows are read.
    q.finish();
    return lista;
}

void TFormEtiqueta::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    QList<Etiquetas::Produto> produtos;
    // On a failed read the button is enabled again and the dialog stays open.
    if (!CamposEstoque::Executa([&] { produtos = Produtos(); })) {
        BitBtn2->setEnabled(true);
        return;
    }
    TFormEtiqBar rel;
    rel.a4 = Papel->ItemIndex() == 1;
    rel.folha.porLinha = PorLinha->ItemIndex() + 1;
    rel.folha.empresa = NomeEmpresa->text().toUpper();
    // The copies index comes from the combo built in the constructor, where index 0 is one copy.
    rel.folha.linhas = Etiquetas::MontaLinhas(produtos, rel.folha.porLinha, Copias->currentIndex());
    if (Mostrar)
        Mostrar(rel);
    else
        rel.Visualiza(this);
    // The dialog closes after the report has been shown.
    accept();
}

void TFormEtiqueta::AjustarClick()
{
    TFormAjuEti1 w(this);
    // The adjustment window runs modally and is destroyed when this method returns.
    Modal::Run(w);
}

void TFormEtiqueta::done(int r)
{
    // Checked because the connection may be absent. Placing this in done covers accept, reject and
    // any other close.
    if (Logon)
        Logon->FechaTabelas();
    QDialog::done(r);
}
