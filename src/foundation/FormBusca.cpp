/*
 * Runs the customer search dialog. On creation it lists the first 78 customers by name. Each text
 * change in Edit1 reruns a LIKE query on the column chosen in RadioGroup1 and refills ListView1. A
 * click, or any key other than Enter on the list, stores the current item's code in
 * CodigoEscolhido and shows that customer in Label2; a double-click or Enter stores the code and
 * accepts. Enche and Detalhe both query through Logon->ExecutaSql and show any SqlError without
 * closing.
 */
#include "foundation/FormBusca.h"

#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Cadastro;

TFormBusca::TFormBusca(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Busca"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Pesquisa de Clientes"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setToolTip(QStringLiteral("Digite o nome ou somente parte dele"));
    Maiusculas(Edit1);
    lay->addWidget(Edit1);
    RadioGroup1 = new RadioGroup(QStringLiteral("| Tipo de Busca |"),
                                 {QStringLiteral("Nome"), QStringLiteral("Endereço"), QStringLiteral("Telefone")}, 3, this);
    RadioGroup1->SetItemIndex(0);
    lay->addWidget(RadioGroup1);
    ListView1 = new QTreeWidget(this);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Codigo")});
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnWidth(0, 380);
    lay->addWidget(ListView1, 1);
    Label2 = new QLabel(this);
    lay->addWidget(Label2);
    BotaoNovo = BotaoNovoDaBusca(this, lay);
    resize(560, 520);

    ListView1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormBusca::Edit1Change);
    connect(ListView1, &QTreeWidget::itemClicked, this, &TFormBusca::ListView1Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TFormBusca::ListView1DblClick);
    FormCreate();
}

QString TFormBusca::SqlBusca(int modo)
{
    static const char* const kColunas[] = {"NOME", "endereco", "fone"};
    // qBound clamps the mode to 0..2, so 5 searches by phone and -1 by name. The column name is
    // written into the text; only the pattern is a bound value.
    const QString c = QLatin1String(kColunas[qBound(0, modo, 2)]);
    return QStringLiteral("SELECT first 78 * FROM CLIENTES WHERE %1 LIKE ? order by %1 ").arg(c);
}

void TFormBusca::Enche(const QString& sql, const QVariantList& valores)
{
    // The list is cleared first, so a failed query leaves it empty with no current item.
    ListView1->clear();
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Atualiza2"), sql, valores, "open");
        QList<QTreeWidgetItem*> itens;
        // Columns found once: a lookup by name asks the catalog again for each row.
        const QSqlRecord rec = q.record();
        const int colCodigo = rec.indexOf(QStringLiteral("CODIGO")), colNome = rec.indexOf(QStringLiteral("NOME"));
        while (q.next()) {
            const QVariant codigo = q.value(colCodigo);
            // A null CODIGO shows as an empty code column.
            itens << new QTreeWidgetItem({q.value(colNome).toString(),
                                          codigo.isNull() ? QString() : QString::number(codigo.toLongLong())});
        }
        // The items are added in one batch after the loop.
        ListView1->addTopLevelItems(itens);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // The first row becomes current, so Enter can pick it without a click.
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void TFormBusca::Detalhe(const QString& codigo)
{
    QString nome, endereco, cnpj, fone;
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"),
                                         QStringLiteral("Select * from clientes where codigo = ?  order by codigo"),
                                         {CodigoDe(codigo).value_or(-1)}, "open");
        if (q.next()) {
            nome = q.value(QStringLiteral("NOME")).toString();
            endereco = q.value(QStringLiteral("ENDERECO")).toString();
            cnpj = q.value(QStringLiteral("CNPJ")).toString();
            fone = q.value(QStringLiteral("FONE")).toString();
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Label2->setText(nome + QStringLiteral("\r\n") + endereco + QStringLiteral("\r\nCNPJ: ") + cnpj
                    + QStringLiteral("   Fone: ") + fone);
}

void TFormBusca::FormCreate()
{
    Enche(QStringLiteral("select first 78 * from clientes order by nome"), {});
    // No customers at all: no code to hand back, and none is left from an earlier choice.
    CodigoEscolhido = ListView1->currentItem() ? ListView1->currentItem()->text(1) : QString();
    Detalhe(CodigoEscolhido);
}

void TFormBusca::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus goes to the search field each time the dialog is shown, so typing starts a search at
    // once.
    Edit1->setFocus();
}

void TFormBusca::Edit1Change()
{
    // The text is upper-cased and wrapped in % to match anywhere in the column, for example "sil"
    // becomes "%SIL%".
    Enche(SqlBusca(RadioGroup1->ItemIndex()), {u'%' + Edit1->text().toUpper() + u'%'});
}

void TFormBusca::ListView1Click()
{
    if (!ListView1->currentItem())
        return;
    CodigoEscolhido = ListView1->currentItem()->text(1);
    Detalhe(CodigoEscolhido);
}

void TFormBusca::ListView1DblClick()
{
    // With no current item, the earlier choice stands and the dialog still accepts.
    if (ListView1->currentItem())
        CodigoEscolhido = ListView1->currentItem()->text(1);
    accept();
}

bool TFormBusca::eventFilter(QObject* o, QEvent* e)
{
    if (o == ListView1 && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter is consumed on both press and release but acts only on press, so it fires once
            // and the dialog never handles it.
            if (e->type() == QEvent::KeyPress)
                ListView1DblClick();
            return true;
        }
        // Any other key re-reads the current item on both press and release. On release, the item
        // already reflects an arrow-key move.
        ListView1Click();
    }
    return QDialog::eventFilter(o, e);
}
