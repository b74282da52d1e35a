/*
 * Maintains the payment forms in FORMAPAGA. A grid lists them and three fields edit the one on
 * show. mostrada_ holds that row as it was read, filled by DBGrid1Click from the grid or by
 * Mostrada from a code lookup. BitBtn1Click passes it to GravaPorCodigo so a save can be checked
 * against it. Leaving the code field looks the code up and moves the grid to it, which keeps the
 * row on show, the snapshot and the grid selection on the same form.
 */
#include "foundation/FormFPaga.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

const Cadastro::Tabela& TFormFPaga::Tabela()
{
    // Key column CD, with the key expression passed to Cadastro as text, plus the two editable
    // columns.
    static const Cadastro::Tabela t(QStringLiteral("FORMAPAGA"), QStringLiteral("CD"), QStringLiteral("GEN_ID(FORMAPAGA,1)"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Nome")}, {QStringLiteral("BX"), QStringLiteral("BX")}});
    return t;
}

// Lines joined with newlines into the read-only note beside the grid.
QStringList TFormFPaga::Notas()
{
    return {QStringLiteral("Considerações:"),
            QString(),
            QStringLiteral("- Nunca mude o codigo 01 - Dinheiro, "),
            QStringLiteral("pois o sistema reservou esse codigo para "),
            QStringLiteral("essa forma de pagamento"),
            QString(),
            QStringLiteral("- BX - Marcar S para os tipos como "),
            QStringLiteral("cartão e outras formas de pagamenos, "),
            QStringLiteral("assim o sistema lanca um debito e um "),
            QStringLiteral("credito ao mesmo tempo na conta do "),
            QStringLiteral("cliente"),
            QString(),
            QStringLiteral("- BX - Marcar N para os casos como "),
            QStringLiteral("conta corrente, assim o valor fica em "),
            QStringLiteral("aberto na conta do cliente"),
            QString(),
            QStringLiteral("- Cuidado ao excluir forma de "),
            QStringLiteral("pagamento, pois se ja houver "),
            QStringLiteral("pagamentos realizados com esse codigo, "),
            QStringLiteral("isso poderá trazer erro nos relatorios"),
            QString(),
            QStringLiteral("- O codigo da forma de pagamento não "),
            QStringLiteral("pode ultrapassar 2 digitos")};
}

TFormFPaga::TFormFPaga(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(":: Formas de Pagamentos ::"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Formas de Pagamentos"), this));

    auto* meio = new QHBoxLayout;
    auto* campos = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    // Every field, including the code, is forced to capitals.
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        Maiusculas(e);
    campos->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    campos->addWidget(Edit1, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 0);
    campos->addWidget(Edit2, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("BX"), this), 2, 0);
    campos->addWidget(Edit3, 2, 1);
    DBGrid1 = new Grade({QStringLiteral("CD"), QStringLiteral("NOME"), QStringLiteral("BX")}, this);
    // "BX" stays in sight: the name takes what the code and the flag leave.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column first sizes to its content; only NOME, column 1, then takes the remaining
    // width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    campos->addWidget(DBGrid1, 3, 0, 1, 2);
    meio->addLayout(campos, 1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(Notas().join(u'\n'));
    meio->addWidget(Memo1, 1);
    lay->addLayout(meio, 1);

    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton7 = BotaoRapido(QString(), this);
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton3, BitBtn1, SpeedButton7}));

    EnterCadeia({Edit1, Edit2, Edit3, BitBtn1});
    AoSair(Edit1, [this] { Edit1Exit(); });
    connect(DBGrid1, &Grade::Mudou, this, &TFormFPaga::DBGrid1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormFPaga::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormFPaga::SpeedButton3Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormFPaga::SpeedButton7Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFPaga::BitBtn1Click);
    FormCreate();
}

void TFormFPaga::AbreGrade()
{
    DBGrid1->Abre(QStringLiteral("FormaPaga"), QStringLiteral("select * from FormaPaga order by cd"));
    // After every reload the selection returns to the first row by code.
    DBGrid1->Primeira();
}

void TFormFPaga::FormCreate()
{
    LegendasComando(SpeedButton1, SpeedButton3, SpeedButton7);
    AbreGrade();
    // Fills the fields and the snapshot from the first row just loaded.
    DBGrid1Click();
}

void TFormFPaga::DBGrid1Click()
{
    const QVariantMap linha = DBGrid1->Atual();
    mostrada_ = linha;
    // A null CD (no row selected, or an empty table) leaves the code field empty. Otherwise the
    // code is shown as a plain integer, so 1 appears as "1".
    Edit1->setText(linha.value("CD").isNull() ? QString() : QString::number(linha.value("CD").toLongLong()));
    Edit2->setText(linha.value("NOME").toString());
    Edit3->setText(linha.value("BX").toString());
}

void TFormFPaga::Mostrada(const std::optional<Registro>& r)
{
    // A missing record leaves an empty snapshot, which is what a new form is saved against.
    mostrada_.clear();
    if (!r)
        return;
    // Keys are upper-cased so the snapshot uses the same names as a grid row, for example "nome"
    // becomes "NOME".
    mostrada_[QStringLiteral("ID")] = *r->id;
    for (auto it = r->valores.cbegin(); it != r->valores.cend(); ++it)
        mostrada_[it.key().toUpper()] = it.value();
}

void TFormFPaga::Edit1Exit()
{
    // A number is rewritten with two digits, for example "7" becomes "07", before it is turned
    // into a code. Text that is not a number gives no code, so the name and flag are cleared
    // below.
    const auto n = PtBr::ParseNumber(Edit1->text());
    if (n)
        Edit1->setText(PtBr::FormatFloat(u"00", *n));
    const auto codigo = n ? CodigoDe(Edit1->text()) : std::nullopt;
    std::optional<Registro> r;
    if (codigo) {
        try {
            r = LeCodigo(Tabela(), *codigo);
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
            // On a database error the fields and snapshot are left unchanged.
            return;
        }
    }
    Edit2->setText(r ? r->valores.value("NOME") : QString());
    Edit3->setText(r ? r->valores.value("BX") : QString());
    Mostrada(r);
    // The grid follows, so that the row shown is also the row a deletion takes.
    if (r)
        DBGrid1->Posiciona(QStringLiteral("ID"), QString::number(*r->id));
}

void TFormFPaga::SpeedButton1Click()
{
    Edit1->clear();
    Edit2->clear();
    // The settlement flag is emptied too: the previous form's flag stayed on show and a
    // new form was then saved with an empty one.
    Edit3->clear();
    try {
        // If the next code cannot be read, the code field simply stays empty.
        Edit1->setText(Formata(ProximoCodigo(Tabela()), 2));
    } catch (const SqlError&) {
    }
    Edit1->setFocus();
}

void TFormFPaga::BitBtn1Click()
{
    const auto codigo = CodigoDe(Edit1->text());
    if (!codigo)
        Edit1->setText(QStringLiteral("0"));
    if (Edit1->text().trimmed() != QLatin1String("0") && Edit3->text().trimmed().isEmpty()) {
        // Refused: a form saved without its flag left the payments' settlement to chance.
        Dialogs::Notice(QStringLiteral("  Informe BX (S ou N)  "));
        Edit3->setFocus();
        return;
    }
    // A bare "0" is no code; a typed zero shown as "00" is saved as form 0.
    if (Edit1->text().trimmed() != QLatin1String("0")
        && GravaPorCodigo(Tabela(), *codigo, {{QStringLiteral("NOME"), Edit2->text()}, {QStringLiteral("BX"), Edit3->text()}},
                          mostrada_)) {
        // Saved, the form is on show as stored; refused, it stays as read until it is shown again.
        try {
            Mostrada(LeCodigo(Tabela(), *codigo));
        } catch (const SqlError&) {
            // If the re-read fails, the snapshot is emptied rather than kept describing an older
            // state of the row.
            mostrada_.clear();
        }
    }
    // The grid is reloaded whether the save succeeded, was refused or was skipped.
    AbreGrade();
}

void TFormFPaga::SpeedButton3Click()
{
    // The id comes from the grid row whose CD matches the typed code. No match gives a null id and
    // nothing is deleted.
    const QVariant id = DBGrid1->IdDoCodigo(QStringLiteral("CD"), Edit1->text());
    // Returns early, without reloading, only when a confirmed deletion failed. A declined question
    // or an unknown code still reloads and shows the first row.
    if (!id.isNull() && PerguntaExclui() && !TentaExclui([&] {
            Exclui(Tabela(), id.toLongLong());
            return QString();
        }))
        return;
    AbreGrade();
    DBGrid1Click();
}

void TFormFPaga::SpeedButton7Click() { close(); }
