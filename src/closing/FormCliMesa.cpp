/*
 * Lists, totals and edits the number of people seated at each open table, kept in CABMESA.CLIMESA.
 * The dialog reloads the grid and the total through Atualiza when it is built, each time it is
 * shown and after each store. A double-click copies a grid row into the two fields, and Confirma
 * reads the count, normalises the table name and stores it with GravaClientesMesa.
 */
#include "closing/FormCliMesa.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Width of CABMESA.MESA: a longer name names no table (and a longer bound value
// would be cut to a name that may exist).
constexpr int kLarguraMesa = 10;
}  // namespace

QList<ClientesDaMesa> LeClientesMesa(TLogon& logon)
{
    QList<ClientesDaMesa> r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                    QStringLiteral("select mesa, climesa from cabmesa order by mesa"),
                                    QStringLiteral("open"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).isNull() ? QString() : QString::number(q.value(1).toInt())});
    return r;
}

int TotalClientesMesa(TLogon& logon)
{
    // With no open tables the sum is null, and toInt makes it 0.
    return logon.Valor(QStringLiteral("select sum(climesa) as clientemesa from cabmesa ")).toInt();
}

QString NumeroClientes(const QString& typed)
{
    // A count below zero would give a negative cover charge: it counts as no number.
    const auto n = NumeroInteiro(typed);
    // A readable whole number is rewritten as it reads, so "05" gives "5"; anything else falls
    // back to "1".
    return n ? QString::number(*n) : QStringLiteral("1");
}

int GravaClientesMesa(const QString& mesa, int clientes, TLogon& logon)
{
    // An empty or over-long name is answered with 0 rows before any query is sent.
    if (mesa.isEmpty() || mesa.size() > kLarguraMesa)
        return 0;
    return logon.Executa(QStringLiteral("update cabmesa set climesa = ? where mesa = ?"), {clientes, mesa});
}

TFormCliMesa::TFormCliMesa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(": Numero de Clientes por mesa :"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(kLarguraMesa);
    Maiusculas(Edit1);
    Edit2 = new QLineEdit(this);
    form->addRow(QStringLiteral("Mesa"), Edit1);
    form->addRow(QStringLiteral("Num. Clientes"), Edit2);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("Confirma"), this);
    lay->addWidget(BitBtn1);
    DBGrid1 = NovaGrade({QStringLiteral("MESA"), QStringLiteral("CLIMESA")}, this);
    lay->addWidget(DBGrid1);
    Label4 = new QLabel(this);
    lay->addWidget(Label4);

    EnterMoveFoco(Edit1, Edit2);
    EnterMoveFoco(Edit2, BitBtn1);
    Cadastro::CampoNumero(Edit2, QStringLiteral("Num. Clientes"), Cadastro::TipoNumero::Quantidade,
                          ValoresDigitados::kContagem);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCliMesa::BitBtn1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormCliMesa::DBGrid1DblClick);
    // Filled here and again on every show, so the grid reflects tables opened in between.
    Atualiza();
}

void TFormCliMesa::Atualiza()
{
    Label4->setText(QStringLiteral("Total de Clientes  ") + QString::number(TotalClientesMesa(*Logon)));
    const QList<ClientesDaMesa> linhas = LeClientesMesa(*Logon);
    DBGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(linhas[i].mesa));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(linhas[i].climesa));
    }
    // A first row is made current only when one exists; on an empty grid currentRow stays -1 and a
    // double-click does nothing.
    if (!linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // Both fields are cleared after each reload, so each entry starts from empty fields.
    Edit1->clear();
    Edit2->clear();
}

void TFormCliMesa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFormCliMesa::FormShow() { Atualiza(); }

void TFormCliMesa::DBGrid1DblClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0)
        return;
    Edit1->setText(DBGrid1->item(r, 0)->text());
    // Passing through toInt turns an empty count cell into "0".
    Edit2->setText(QString::number(DBGrid1->item(r, 1)->text().toInt()));
}

void TFormCliMesa::BitBtn1Click()
{
    // A count that is no number is refused by name; an empty one is one person.
    const auto clientes = Cadastro::LeCampo(Edit2, Decimal::FromInt(1));
    if (!clientes)
        return;
    Edit2->setText(QString::number(clientes->Whole()));
    // The typed name is normalised by MesaDigitada, and an empty result stores nothing.
    Edit1->setText(MesaDigitada(Edit1->text()));
    if (Edit1->text().isEmpty())
        return;
    // The rows touched are not checked: a name that matches no open table changes nothing, and the
    // reload shows the grid as it was.
    GravaClientesMesa(Edit1->text(), Edit2->text().toInt(), *Logon);
    Atualiza();
}
