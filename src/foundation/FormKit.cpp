/*
 * Maintains composed products ("kits"). Carrega reads the kit list into kits and fills the grid.
 * VaiPara then picks a row, and Mostra copies that row into the edit fields. A new kit's code is
 * typed into EditNovo, which is hidden until "Novo Kit". When focus leaves it, EditNovoExit checks
 * the code and creates the product, and the list is reloaded on that code. Confirm, delete and the
 * composition dialog all act on Atual() and end with Carrega. Because Carrega replaces kits, any
 * Atual() pointer taken earlier is stale afterwards.
 */
#include "foundation/FormKit.h"

#include "foundation/Cadastro.h"
#include "foundation/FormAjuCom.h"
#include "foundation/FormKitItens.h"
#include "foundation/FormVerKits.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/PtBr.h"
#include "foundation/TelaProdutos.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

TFormKit::TFormKit(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    resize(720, 560);
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    QMenu* manut = MainMenu1->addMenu(QStringLiteral("&1-Manutenção"));
    manut->addAction(QStringLiteral("&A-Visualizar Arquivos"), this, &TFormKit::VisualizarArquivos);
    manut->addAction(QStringLiteral("&Z-Sair do Kits"), this, &QDialog::accept);
    QMenu* rel = MainMenu1->addMenu(QStringLiteral("&2-Relatórios"));
    rel->addAction(QStringLiteral("&A-Relatorios dos Kits"), this, &TFormKit::RelatorioKits);
    rel->addAction(QStringLiteral("&B-Imprimir Composição"), this, &TFormKit::ImprimirComposicao);
    MainMenu1->addMenu(QStringLiteral("&3-Ajuda"))
        ->addAction(QStringLiteral("&A-Como utilizar os Kits"), this, &TFormKit::Ajuda);
    MainMenu1->addMenu(QStringLiteral("&4-Sair"))->addAction(QStringLiteral("&Z-Sair do Kits"), this, &QDialog::accept);

    lay->addWidget(TelaProdutos::Titulo(QStringLiteral("Composição de Pratos e Drinks / Kits"), this));

    auto* form = new QFormLayout;
    auto* codigo = new QHBoxLayout;
    DBEdit1 = new QLineEdit(this);
    // The code of an existing kit is only displayed here; codes are entered only through EditNovo.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    EditNovo = new QLineEdit(this);
    EditNovo->setMaxLength(14);
    EditNovo->hide();
    codigo->addWidget(DBEdit1);
    codigo->addWidget(EditNovo);
    form->addRow(QStringLiteral("Codigo"), codigo);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setMaxLength(40);
    form->addRow(QStringLiteral("Nome"), DBEdit2);
    DBEdit3 = new QLineEdit(this);
    form->addRow(QStringLiteral("Valor"), DBEdit3);
    DBEdit4 = new QLineEdit(this);
    DBEdit4->setMaxLength(4);
    form->addRow(QStringLiteral("Imp Coz (1..4)"), DBEdit4);
    lay->addLayout(form);

    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Novo Kit"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Confirma"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Incluir/Alterar") + QStringLiteral("\n\r") + QStringLiteral("Composição"),
                              this);
    BitBtn4 = new QPushButton(QStringLiteral("Excluir"), this);
    BitBtn5 = new QPushButton(QStringLiteral("Retornar"), this);
    // With auto-default off, Enter in a field does not press a button; eventFilter moves the focus
    // instead.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);

    DBGrid1 = TelaProdutos::Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")}, 1, this);
    lay->addWidget(DBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormKit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormKit::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormKit::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormKit::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::accept);
    // Mostra takes no arguments, so the row and column values of the signal are dropped; it
    // rereads the current row itself.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFormKit::Mostra);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormKit::BitBtn3Click);
    // These three fields get the Enter chain, and EditNovo also gets its focus-out check.
    for (QLineEdit* e : {EditNovo, DBEdit2, DBEdit3})
        e->installEventFilter(this);
    Cadastro::CampoNumero(DBEdit3, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro);
    Carrega();
}

const Kits::Kit* TFormKit::Atual() const
{
    const int r = DBGrid1->currentRow();
    // Returns a pointer into kits. It stays valid only until the next Carrega, and is null when no
    // row is selected or the grid and list disagree.
    return r >= 0 && r < kits.size() ? &kits[r] : nullptr;
}

void TFormKit::Carrega()
{
    // The code is taken before reloading, because the old pointer is dangling once kits is
    // reassigned.
    const QString antes = Atual() ? Atual()->codigo : QString();
    try {
        kits = Kits::Lista(*Logon);
    } catch (const SqlError& e) {
        // On a database error the grid is emptied rather than left showing the previous list.
        kits.clear();
        Dialogs::Error(e.Text());
    }
    {
        // Signals are blocked so that resizing and refilling the grid do not call Mostra halfway
        // through. VaiPara calls it once at the end.
        const QSignalBlocker b(DBGrid1);
        DBGrid1->setRowCount(int(kits.size()));
        for (int r = 0; r < kits.size(); ++r) {
            TelaProdutos::Celula(DBGrid1, r, 0, kits[r].codigo);
            TelaProdutos::Celula(DBGrid1, r, 1, kits[r].nome);
            TelaProdutos::Celula(DBGrid1, r, 2, PtBr::FormatFloat(u"0.00", kits[r].valor), true);
        }
    }
    VaiPara(antes);
}

void TFormKit::VaiPara(const QString& codigo)
{
    // Defaults to the first row, or -1 for an empty list. The loop does not stop at a match, so
    // with duplicate codes the last one wins. On the first load, antes is empty, so row 0 is
    // chosen unless a kit has an empty code.
    int linha = kits.isEmpty() ? -1 : 0;
    for (int r = 0; r < kits.size(); ++r)
        if (kits[r].codigo == codigo)
            linha = r;
    {
        const QSignalBlocker b(DBGrid1);
        DBGrid1->setCurrentCell(linha, 0);
    }
    Mostra();
}

void TFormKit::Mostra()
{
    const Kits::Kit* k = Atual();
    DBEdit1->setText(k ? k->codigo : QString());
    DBEdit2->setText(k ? k->nome : QString());
    DBEdit3->setText(k ? PtBr::FormatFloat(u"0.00", k->valor) : QString());
    DBEdit4->setText(k ? k->clas : QString());
}

void TFormKit::BitBtn1Click()
{
    // Starts entry of a new kit code. The work happens in EditNovoExit when focus leaves the
    // field.
    EditNovo->clear();
    EditNovo->show();
    EditNovo->setFocus();
}

void TFormKit::EditNovoExit()
{
    // Each message box shown below takes the focus and sends another focus-out. saindo_ stops that
    // nested call, and the rollback resets the flag on every return path.
    if (saindo_ || EditNovo->isHidden())
        return;
    const QScopedValueRollback<bool> guarda(saindo_, true);
    // No code typed: the new kit is given up and the kit on show comes back. The
    // window stays open, and the focus where the user took it.
    if (EditNovo->text().trimmed().isEmpty()) {
        EditNovo->hide();
        Mostra();
        return;
    }
    // The code is normalised first and written back, so the length check and lookups use the same
    // text the user now sees.
    const QString codigo = ProdutoCodigo::SeisDigitos(EditNovo->text());
    EditNovo->setText(codigo);
    const QString existe = QStringLiteral("         Codigo Ja Existe, escolha outro..       ");
    // A code that is too long is refused before any lookup. EditNovo stays open with the focus for
    // correction.
    if (codigo.size() > Kits::kTamanhoCodigoKit) {
        Dialogs::Notice(QStringLiteral("Codigo da composição com mais de %1 caracteres, escolha outro..")
                            .arg(Kits::kTamanhoCodigoKit));
        EditNovo->setFocus();
        return;
    }
    try {
        // A null result means no product row has this code.
        if (!Logon->Valor(QStringLiteral("select first 1 ID from PRODUTOS where CODIGO = ?"), {codigo}).isNull()) {
            Dialogs::Notice(existe);
            EditNovo->setFocus();
            return;
        }
        // If the user declines, nothing is created; execution falls through to hide EditNovo and
        // move on to the name field.
        if (Dialogs::Ask(QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"), true)) {
            // The new product is created with the flag "S", the same value that FormKitItens reads
            // from COMPOSICAO to tell a composition apart.
            if (ProdutoCodigo::Cria(*Logon, codigo, QStringLiteral("S")) == ProdutoCodigo::Criacao::JaExiste) {
                // Another terminal took the code meanwhile.
                Dialogs::Notice(existe);
                EditNovo->setFocus();
                return;
            }
            // The list is reloaded first so the new kit is present when VaiPara looks for its
            // code.
            Carrega();
            VaiPara(codigo);
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // Reached after creation, after the user declines, or after a database error; in every case
    // the code entry closes.
    EditNovo->hide();
    DBEdit2->setFocus();
}

void TFormKit::BitBtn2Click()
{
    const Kits::Kit* k = Atual();
    if (!k)
        return;
    // The one money reader, naming the field when the text is no number; empty is 0.
    const std::optional<Decimal> lido = Cadastro::LeCampo(DBEdit3);
    // An unreadable amount leaves the kit unsaved and the fields as typed.
    if (!lido)
        return;
    const Decimal valor = *lido;
    try {
        // Only the name, printer text and value are written, matched by id; the code cannot change
        // here.
        Kits::GravaKit(*Logon, k->id, DBEdit2->text(), DBEdit4->text(), valor);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // The reload runs even after a failed save, so the fields go back to the stored values.
    Carrega();
}

void TFormKit::BitBtn3Click()
{
    const Kits::Kit* k = Atual();
    if (!k)
        return;
    {
        // The labels must be set before Modal::Run, because the items dialog loads its components
        // from Label1's code when shown. The scope destroys the dialog before reloading.
        TFormKitItens f(this);
        f.Label1->setText(k->codigo);
        f.Label2->setText(k->nome);
        f.Label3->setText(PtBr::FormatFloat(u"0.00", k->valor));
        Modal::Run(f);
    }
    // Reloaded because the composition dialog may have changed the data; k is not used after this.
    Carrega();
}

void TFormKit::BitBtn4Click()
{
    const Kits::Kit* k = Atual();
    if (!k || !Dialogs::Ask(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), false)) {
        // On cancel, the fields are refilled from the stored kit, discarding unsaved edits.
        Mostra();
        return;
    }
    Cadastro::TentaExclui([&] {
        // k is used inside the callback, before Carrega invalidates it.
        Kits::ExcluiKit(*Logon, k->id, k->codigo);
        return QString();
    });
    Carrega();
}

void TFormKit::VisualizarArquivos()
{
    TFormVerKits f(this);
    Modal::Run(f);
}

void TFormKit::RelatorioKits()
{
    try {
        Kits::RelatorioKits(*Logon)->Visualiza(this);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormKit::ImprimirComposicao()
{
    const Kits::Kit* k = Atual();
    if (!k)
        return;
    try {
        // The recipe sheet is built for today's date.
        Kits::FichaTecnica(*Logon, k->codigo, QDate::currentDate())->Visualiza(this);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormKit::Ajuda()
{
    TFormAjuCom f(this);
    Modal::Run(f);
}

void TFormKit::done(int r)
{
    // Every way out (menu, "Retornar", Escape) ends in done, so the tables are closed on each of
    // them.
    Logon->FechaTabelas();
    QDialog::done(r);
}

bool TFormKit::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter steps EditNovo → Nome → Valor → Confirma and is always consumed, so it never reaches
    // the dialog.
    if (TelaProdutos::TeclaEnter(ev)) {
        if (obj == EditNovo)
            DBEdit2->setFocus();
        else if (obj == DBEdit2)
            DBEdit3->setFocus();
        else if (obj == DBEdit3)
            BitBtn2->setFocus();
        return true;
    }
    // Passes SaidaDoCampo the widget receiving focus, whether the mouse moved it, and EditNovoExit
    // as the action.
    if (obj == EditNovo && TelaProdutos::Saiu(ev))
        Cadastro::SaidaDoCampo(EditNovo, QApplication::focusWidget(),
                                   static_cast<QFocusEvent*>(ev)->reason() == Qt::MouseFocusReason,
                                   [this] { EditNovoExit(); });
    return QDialog::eventFilter(obj, ev);
}
