/*
 * Keeps the table reservations in a grid, with edit fields for the current row. lista_ holds the
 * rows read from the database, indexed like the grid rows, and IdAtual maps the current row to its
 * ID. Every button that writes calls the free functions and then rereads the whole list through
 * LeLista, positioned on an ID. MostraAtual copies the current row into the fields whenever the
 * grid's current cell changes.
 */
#include "closing/FormReserva.h"

#include "closing/Campos.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Relogio.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Widths of RESERVA.MESA and RESERVA.CLIENTE.
constexpr int kLarguraMesa = 14;
// These widths limit typing in the fields and are checked again in ConfirmaReserva.
constexpr int kLarguraCliente = 30;
}  // namespace

QList<Reserva> LeReservas(TLogon& logon)
{
    QList<Reserva> r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                    QStringLiteral("select id, data, mesa, cliente from reserva order by id"),
                                    QStringLiteral("open"));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()});
    return r;
}

qint64 NovaReserva(const QDate& dia, TLogon& logon)
{
    // The row's own ID comes back with the insert: the generator's current value
    // may already belong to another terminal's reservation.
    Transacao tr(logon);
    // The insert gives back its own ID, which the caller uses to put the new row on show.
    const qint64 id = logon.Valor(QStringLiteral("insert into reserva (data) values (?) returning id"), {dia})
                          .toLongLong();
    tr.Commit();
    return id;
}

int ConfirmaReserva(qint64 id, const QString& mesa, const QString& cliente, TLogon& logon)
{
    const QString m = MesaDigitada(mesa.toUpper());
    const QString c = cliente.toUpper();
    // Too long a text writes nothing and answers 0. A 31-character customer is an example.
    if (m.size() > kLarguraMesa || c.size() > kLarguraCliente)
        return 0;
    // Answers the rows touched, which is 0 when another terminal deleted the reservation.
    return logon.Executa(QStringLiteral("update reserva set mesa = ?, cliente = ? where id = ?"), {m, c, id});
}

int ExcluiReserva(qint64 id, TLogon& logon)
{
    return logon.Executa(QStringLiteral("delete from reserva where id = ?"), {id});
}

TFormReserva::TFormReserva(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".; Reserva de Mesas :."));
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = NovaGrade({QStringLiteral("DATA"), QStringLiteral("MESA"), QStringLiteral("CLIENTE")}, this);
    lay->addWidget(DBGrid1);

    auto* form = new QFormLayout;
    DBEdit1 = new QLineEdit(this);
    // The date is the day the reservation was made; it is shown, not changed.
    DBEdit1->setReadOnly(true);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setMaxLength(kLarguraMesa);
    Maiusculas(DBEdit2);
    DBEdit3 = new QLineEdit(this);
    DBEdit3->setMaxLength(kLarguraCliente);
    Maiusculas(DBEdit3);
    form->addRow(QStringLiteral("Data"), DBEdit1);
    form->addRow(QStringLiteral("Mesa"), DBEdit2);
    form->addRow(QStringLiteral("Cliente"), DBEdit3);
    lay->addLayout(form);

    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Nova Reserva"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Alterar Reserva"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Excluir Reserva"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn5 = new QPushButton(QStringLiteral("Retornar"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    EnterMoveFoco(DBEdit1, DBEdit2);
    EnterMoveFoco(DBEdit2, DBEdit3);
    EnterMoveFoco(DBEdit3, BitBtn4);
    AoSair(DBEdit2, this, [this] { DBEdit2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormReserva::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormReserva::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormReserva::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormReserva::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormReserva::BitBtn5Click);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { MostraAtual(); });
    // Fills the grid with no reservation to position on, so the first row is on show.
    LeLista(0);
}

qint64 TFormReserva::IdAtual() const
{
    const int r = DBGrid1->currentRow();
    // A row outside lista_ gives 0, which the delete and confirm buttons take as "nothing on
    // show".
    return r >= 0 && r < lista_.size() ? lista_[r].id : 0;
}

void TFormReserva::LeLista(qint64 posicionaEm)
{
    lista_ = LeReservas(*Logon);
    // Blocks currentCellChanged while rows are rebuilt. MostraAtual is then called once, at the
    // end.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(lista_.size()));
    // The first row stays current when no row carries posicionaEm. An empty list gives -1, and the
    // fields are cleared.
    int atual = lista_.isEmpty() ? -1 : 0;
    for (int i = 0; i < lista_.size(); ++i) {
        const Reserva& r = lista_[i];
        DBGrid1->setItem(i, 0, new QTableWidgetItem(r.data.isValid() ? PtBr::FormatDate(r.data) : QString()));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(r.mesa));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(r.cliente));
        if (r.id == posicionaEm)
            atual = i;
    }
    DBGrid1->setCurrentCell(atual, 0);
    MostraAtual();
}

void TFormReserva::MostraAtual()
{
    const int r = DBGrid1->currentRow();
    const bool ha = r >= 0 && r < lista_.size();
    DBEdit1->setText(ha && lista_[r].data.isValid() ? PtBr::FormatDate(lista_[r].data) : QString());
    DBEdit2->setText(ha ? lista_[r].mesa : QString());
    DBEdit3->setText(ha ? lista_[r].cliente : QString());
}

void TFormReserva::BitBtn1Click()
{
    // The reservation is written right away with today's date and no table or customer. Confirmar
    // completes it.
    const qint64 id = NovaReserva(Relogio::Hoje(), *Logon);
    LeLista(id);
    DBEdit1->setFocus();
}

// Only moves the focus. The edits are stored by Confirmar.
void TFormReserva::BitBtn2Click() { DBEdit1->setFocus(); }

void TFormReserva::BitBtn3Click()
{
    const qint64 id = IdAtual();
    if (id == 0)
        return;
    // The result is not checked. The reread list shows whatever remains and lands on its first
    // row.
    ExcluiReserva(id, *Logon);
    LeLista(0);
}

void TFormReserva::BitBtn4Click()
{
    const qint64 id = IdAtual();
    if (id == 0)
        return;
    // Normalizes the table first, so the stored value matches the field.
    DBEdit2Exit();
    ConfirmaReserva(id, DBEdit2->text(), DBEdit3->text(), *Logon);
    // Rereading replaces the fields with the stored values. A text refused by ConfirmaReserva
    // therefore reappears as it was before.
    LeLista(id);
}

void TFormReserva::BitBtn5Click() { accept(); }

void TFormReserva::DBEdit2Exit() { DBEdit2->setText(MesaDigitada(DBEdit2->text())); }
