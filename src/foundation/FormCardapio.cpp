/*
 * Lists the products of the group picked in the combo box, so they can be chosen for the
 * electronic menu. The base list gets the window texts, four column headings and the picture
 * hints. The constructor adds the group selector above the list and fills it from TIPOS by name.
 * Each change of group calls Carrega, which reads its rows through Le. Alterna hands one product
 * ID to Cardapio::AlternaProduto.
 */
#include "foundation/FormCardapio.h"

#include "foundation/Cardapio.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

TFormCardapio::TFormCardapio(QWidget* parent)
    : TCardapioLista(parent,
                     {QStringLiteral("Cardapio Eletronico"),
                      QStringLiteral("Selecione os produtos para o Cardapio Eletronico")},
                     {QStringLiteral("NOME"), QStringLiteral("ATIVO"), QStringLiteral("GRUPO"), QStringLiteral("VALOR")},
                     3,
                     {QStringLiteral("Selecione uma imagem para o produto"),
                      QStringLiteral("Escolha uma imagem mais quadrada possivel"),
                      QStringLiteral("Pode ser imagem tipo JPG, BMP ou PNG")})
{
    setWindowTitle(QStringLiteral("Configuracao do Cardapio"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Selecione um Grupo"), this));
    ComboBox1 = new QComboBox(this);
    linha->addWidget(ComboBox1, 1);
    topo->addLayout(linha);
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Tipos"),
                                         QStringLiteral("select CODIGO, NOME from TIPOS order by NOME"), {},
                                         QStringLiteral("open"));
        while (q.next())
            ComboBox1->addItem(q.value(1).toString(), q.value(0));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // Connected only after the items are added: adding the first item makes it current and emits
    // currentIndexChanged, which would call Carrega during construction.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFormCardapio::Carrega);
}

QList<TCardapioLista::Linha> TFormCardapio::Le()
{
    QList<Linha> l;
    // With no group selected, the list is empty and no query runs. This happens when TIPOS is
    // empty or its read failed.
    if (ComboBox1->currentIndex() < 0)
        return l;
    // SQL errors are not caught here and pass to the caller. The parameter is the group's CODIGO
    // taken from the combo's item data; "first 1" keeps the subquery to one name when several
    // TIPOS rows share a CODIGO.
    QSqlQuery& q = Logon->ExecutaSql(
        QStringLiteral("Produtos"),
        QStringLiteral("select p.ID, p.CODIGO, p.NOME, p.ATIVO, "
                       "(select first 1 t.NOME from TIPOS t where t.CODIGO = p.CLASSE), p.VALOR "
                       "from PRODUTOS p where p.CLASSE = ? order by p.NOME"),
        {ComboBox1->currentData()}, QStringLiteral("open"));
    // Each row is keyed by the product ID, gets its picture file from the product CODIGO, and has
    // four cells in the order of the headings; VALOR is shown with two decimals, so 12.5 becomes
    // 12.50 in the PtBr format.
    while (q.next())
        l << Linha{q.value(0).toLongLong(), Cardapio::ArquivoProduto(q.value(1).toString()),
                   {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                    PtBr::FormatFloat(u"0.00", Decimal::FromVariant(q.value(5)))}};
    return l;
}

void TFormCardapio::Alterna(qint64 id) { Cardapio::AlternaProduto(*Logon, id); }
