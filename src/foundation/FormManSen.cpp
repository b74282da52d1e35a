/*
 * Lets an operator list, add, edit and delete system users, each with a name, a password, a
 * one-character master field and a rights word built from check boxes. Recarrega reads the users
 * into usuarios_ and fills both the list and the grid. Mostra copies one user into the fields and
 * boxes and moves both views to the same row; atual_ holds that row and novo_ marks a user being
 * created. Each button writes or deletes through Usuarios, then reloads and shows the first user,
 * so the edits on screen are always dropped afterwards.
 */
#include "foundation/FormManSen.h"

#include "foundation/CaixasBits.h"
#include "foundation/CamposSenha.h"
#include "foundation/Logon.h"
#include "foundation/Usuarios.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Pairs one bit of the rights word with the caption of its check box.
struct CaixaDireito {
    int bit;
    const char* legenda;
};
// Each bit is a distinct power of two, so the checked boxes add up without carries; for example,
// Estoque (2) and Imprimir caixa (64) give 66.
const CaixaDireito kDireitos[] = {
    {1, " Acesso cadastro de produtos"},
    {2, " Estoque"},
    {4, " C receber/ Pagar"},
    {8, " Cadastro (Cli/Fornec/Grupos)"},
    {16, " Abrir Caixa/Sangria/Reforço"},
    {32, " Função de Caixa/Fechar venda"},
    {64, " Imprimir caixa"},
    {128, " Cancelar item comanda"},
    {256, " Somente Acesso Venda comanda"},
    {512, " Cancelar comanda Completa"},
    {1024, " Imprimir pre-fechamento da comanda"},
    {2048, "Não pedir senha (exc prod,trans transf mesa, reabrir comanda)"},
    {4096, "Transferir Produtos ou Mesas"},
};

// The list answers to selection only: typing does not jump to a name.
class ListaSemBusca : public QListWidget {
public:
    using QListWidget::QListWidget;
    void keyboardSearch(const QString&) override {}
};

}  // namespace

TFormManSen::TFormManSen(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Usúarios Acesso ao Sistema"));
    auto* lay = new QGridLayout(this);

    // Spans two grid rows so that it sits beside both the fields and the table.
    ListBox1 = new ListaSemBusca(this);
    ListBox1->setMaximumWidth(200);
    lay->addWidget(ListBox1, 0, 0, 2, 1);

    auto* campos = new QVBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Nome"), this));
    EditNome = new QLineEdit(this);
    // Names longer than 15 characters cannot be typed here.
    EditNome->setMaxLength(15);
    // The name can be typed only for a new user; BitBtnNovoClick enables it.
    EditNome->setEnabled(false);
    ForcaMaiusculas(EditNome);
    campos->addWidget(EditNome);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), this));
    EditSenha = new QLineEdit(this);
    EditSenha->setEchoMode(QLineEdit::Password);
    EditSenha->setMaxLength(10);
    EditSenha->setPlaceholderText(QStringLiteral("em branco mantém a senha"));
    // The hint shows whole.
    EditSenha->setMinimumWidth(EditSenha->fontMetrics().horizontalAdvance(EditSenha->placeholderText()) + 24);
    ForcaMaiusculas(EditSenha);
    campos->addWidget(EditSenha);
    campos->addWidget(new QLabel(QStringLiteral("Tipo Master"), this));
    EditMaster = new QLineEdit(this);
    EditMaster->setMaxLength(1);
    ForcaMaiusculas(EditMaster);
    campos->addWidget(EditMaster);
    campos->addStretch();
    lay->addLayout(campos, 0, 1);

    auto* caixas = new QVBoxLayout;
    for (const CaixaDireito& d : kDireitos) {
        QCheckBox* c = NovaCaixaBit(d.bit, QString::fromUtf8(d.legenda), this);
        // These two bits are kept as stored; nothing tests them and nobody changes them here.
        c->setVisible(d.bit != 1024 && d.bit != 2048);
        Caixas << c;
        caixas->addWidget(c);
    }
    lay->addLayout(caixas, 0, 2);

    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("MASTER"), QStringLiteral("CRIPTY")});
    // "CRIPTY" holds the rights word, nothing of the password: the first master's 7935 is
    // 8191 less the "sales screen only" bit, whatever his password.
    DBGrid1->horizontalHeaderItem(2)->setToolTip(QStringLiteral("Direitos de acesso: soma das opções marcadas"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    lay->addWidget(DBGrid1, 1, 1, 1, 2);

    lay->addWidget(new QLabel(QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon "
                                             "ao programa"),
                              this),
                   2, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    BitBtnNovo = new QPushButton(QStringLiteral("&Novo"), this);
    BitBtnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtnRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    for (QPushButton* b : {BitBtnNovo, BitBtnExcluir, BitBtnConfirmar, BitBtnRetornar}) {
        // With auto-default off, Enter in a line edit does not press a button of the dialog;
        // EnterClica handles Enter on the buttons themselves.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes, 3, 0, 1, 3);

    // The list and the grid show the same rows in the same order, so a row number picks the same
    // user in either. Skipping the row already shown keeps a typed password and a new entry from
    // being wiped. Mostra moves the other view with its signals blocked, so the two views do not
    // keep calling each other.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != atual_)
            Mostra(row);
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row != atual_)
            Mostra(row);
    });
    AoEnter(ListBox1, [this] { EditSenha->setFocus(Qt::TabFocusReason); });
    AoEnter(EditNome, [this] { EditSenha->setFocus(Qt::TabFocusReason); });
    AoEnter(EditSenha, [this] { EditMaster->setFocus(Qt::TabFocusReason); });
    // Once focus leaves the name field, it is disabled again, so a name can be typed only during a
    // new entry.
    connect(EditNome, &QLineEdit::editingFinished, this, [this] {
        if (!EditNome->hasFocus())
            EditNome->setEnabled(false);
    });
    EnterClica({BitBtnNovo, BitBtnExcluir, BitBtnConfirmar, BitBtnRetornar});
    connect(BitBtnNovo, &QPushButton::clicked, this, &TFormManSen::BitBtnNovoClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormManSen::BitBtnExcluirClick);
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormManSen::BitBtnConfirmarClick);
    // Retornar only closes the window; anything not confirmed is lost.
    connect(BitBtnRetornar, &QPushButton::clicked, this, &QDialog::reject);
    // The window opens already filled, showing the first user if there is one.
    FormShow();
}

QCheckBox* TFormManSen::Caixa(int bit) const { return CaixaDoBit(Caixas, bit); }

void TFormManSen::FormShow()
{
    Recarrega();
    Mostra(0);
}

void TFormManSen::Recarrega()
{
    try {
        // If the read fails, the window opens with no users instead of raising an error.
        usuarios_ = Usuarios::Le(*Logon);
    } catch (const SqlError&) {
        usuarios_.clear();
    }
    // The old index would point into the new list; clearing it also lets the next row change reach
    // Mostra, even for the same row number.
    atual_ = -1;
    novo_ = false;
    // Filling the views would otherwise emit row changes and call Mostra while usuarios_ and the
    // views disagree.
    ListBox1->blockSignals(true);
    DBGrid1->blockSignals(true);
    ListBox1->clear();
    DBGrid1->setRowCount(int(usuarios_.size()));
    for (int i = 0; i < usuarios_.size(); ++i) {
        const Usuario& u = usuarios_[i];
        ListBox1->addItem(u.nome);
        DBGrid1->setItem(i, 0, new QTableWidgetItem(u.nome));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(u.master));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(u.sistema)));
    }
    ListBox1->blockSignals(false);
    DBGrid1->blockSignals(false);
}

void TFormManSen::Mostra(int indice)
{
    novo_ = false;
    EditNome->setEnabled(false);
    // The password is never loaded, so the field starts empty for every user and an empty field
    // leaves the stored password unchanged.
    EditSenha->clear();
    // Both -1 and an empty list end here with a blank form; BitBtnNovoClick relies on this to
    // start a new user.
    if (indice < 0 || indice >= usuarios_.size()) {
        atual_ = -1;
        EditNome->clear();
        EditMaster->clear();
        MarcaCaixas(Caixas, 0);
        return;
    }
    atual_ = indice;
    const Usuario& u = usuarios_[indice];
    EditNome->setText(u.nome);
    EditMaster->setText(u.master);
    MarcaCaixas(Caixas, u.sistema);
    ListBox1->blockSignals(true);
    DBGrid1->blockSignals(true);
    // Signals are blocked so this move does not call Mostra again through the connections made in
    // the constructor.
    ListBox1->setCurrentRow(indice);
    DBGrid1->setCurrentCell(indice, 0);
    ListBox1->blockSignals(false);
    DBGrid1->blockSignals(false);
}

void TFormManSen::BitBtnNovoClick()
{
    Mostra(-1);
    // Set after Mostra, because Mostra clears novo_.
    novo_ = true;
    EditNome->setEnabled(true);
    EditNome->setFocus();
}

void TFormManSen::BitBtnConfirmarClick()
{
    // Nothing is shown and nothing is being created, so there is no record to write.
    if (!novo_ && atual_ < 0)
        return;
    Usuario u;
    // A new user has id 0, which tells Grava to insert a record rather than update one.
    u.id = novo_ ? 0 : usuarios_[atual_].id;
    u.nome = EditNome->text();
    u.master = EditMaster->text();
    u.sistema = SomaCaixas(Caixas);
    // An empty text means success; on error the message is shown and the form keeps what was
    // typed.
    const QString erro = Usuarios::Grava(*Logon, u, EditSenha->text());
    if (!erro.isEmpty()) {
        Dialogs::Notice(erro);
        return;
    }
    // After a successful save the first user is shown, not the one just saved.
    Recarrega();
    Mostra(0);
}

void TFormManSen::BitBtnExcluirClick()
{
    // The question is asked only when an existing user is shown, because && stops at the first
    // false term.
    if (!novo_ && atual_ >= 0
        && Dialogs::Ask(QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma"), false)) {
        const QString erro = Usuarios::Exclui(*Logon, usuarios_[atual_].id);
        if (!erro.isEmpty())
            Dialogs::Notice(erro);
    }
    // The window is reloaded even when the deletion is refused or fails, so unsaved edits are
    // discarded in every case.
    Recarrega();
    Mostra(0);
}
