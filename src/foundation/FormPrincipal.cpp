/*
 * Builds the main window: a painted central panel that can show a logo, a note warning about the
 * date, a status line, and menus plus a tool bar made from MenuPrincipal's item list. The start
 * runs FormCreate, which opens the database, and then Inicializa, which cleans and upgrades it,
 * reads local settings, creates the first user if none exists and runs the login; a false result
 * from either means the program should not go on. Each menu entry and button goes through Executa,
 * which asks Liberacao for permission before running the item's command. The first show fills the
 * status line, and for sales-only access it opens the sales screen and ends the program.
 */
#include "foundation/FormPrincipal.h"

#include "foundation/Acesso.h"
#include "foundation/FormCalender.h"
#include "foundation/FormPrimeiroUsuario.h"
#include "foundation/FormProtecao.h"
#include "foundation/Janelas.h"
#include "foundation/KeyHook.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Schema.h"
#include "foundation/Shared.h"
#include "foundation/Startup.h"
#include "foundation/Usuarios.h"
#include "platform/Andamento.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/Relogio.h"
#include "platform/Sinais.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using MenuPrincipal::Comando;
using MenuPrincipal::Item;

// ---------------------------------------------------------------- central area

TPainelCentral::TPainelCentral(QWidget* parent) : QWidget(parent) {}

void TPainelCentral::DefineImagem(const QImage& imagem)
{
    // The image is kept so that each repaint can scale it to the current size.
    imagem_ = imagem;
    update();
}

void TPainelCentral::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(0x5b, 0x6e, 0x86));
    fundo.setColorAt(1, QColor(0x2c, 0x37, 0x46));
    p.fillRect(rect(), fundo);
    if (imagem_.isNull())
        return;
    // Fits the image inside the panel without distortion, then centres it. For example, an 800x600
    // image in a 1000x500 panel scales to 666x500 and is drawn from x = 167, y = 0.
    const QSize s = imagem_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect alvo(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(alvo, imagem_);
}

// ---------------------------------------------------------------- main window

namespace {

QStyle::StandardPixmap IconeDoBotao(const QString& legenda)
{
    static const QHash<QString, QStyle::StandardPixmap> icones = {
        {QStringLiteral("Vendas Comandas"), QStyle::SP_DesktopIcon},
        {QStringLiteral("Abrir Mov. Caixa"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("Cadastro de produtos"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Cadastro de clientes"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("Imprimir Mov. Caixa"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Movimenta estoque"), QStyle::SP_BrowserReload},
        {QStringLiteral("Controle Bancario"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("Controlede Despesas"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Sair do Sistema"), QStyle::SP_DialogCloseButton},
    };
    // Captions must match exactly; any other caption gets the generic file icon.
    return icones.value(legenda, QStyle::SP_FileIcon);
}

// The caption in lines that fit the button, broken at blanks.
QString QuebraLegenda(const QString& legenda, const QFontMetrics& fm, int largura)
{
    QStringList linhas;
    // Fills each line greedily. A word goes onto the current line while the line still fits the
    // width; otherwise it starts a new line. A single word wider than the width keeps a line of
    // its own and is never split.
    for (const QString& palavra : legenda.split(' ', Qt::SkipEmptyParts)) {
        if (!linhas.isEmpty() && fm.horizontalAdvance(linhas.last() + ' ' + palavra) <= largura)
            linhas.last() += ' ' + palavra;
        else
            linhas << palavra;
    }
    return linhas.join('\n');
}

}  // namespace

TFormPrincipal::TFormPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Rirudozavuv 20 (2021)"));
    resize(1024, 700);
    Image1 = new TPainelCentral(this);
    setCentralWidget(Image1);
    MemoData = new QPlainTextEdit(Image1);
    MemoData->setReadOnly(true);
    MemoData->setPlainText(Startup::AvisoData().join('\n'));
    MemoData->setStyleSheet(QStringLiteral("background:#fff3c4; color:#5a1d00; font-weight:bold;"));
    MemoData->setGeometry(16, 16, 380, 190);
    // Inicializa shows it only when the date format check fails.
    MemoData->hide();
    StatusBar1 = new QLabel(this);
    statusBar()->addWidget(StatusBar1, 1);
    MontaMenu();
}

TFormPrincipal::~TFormPrincipal() { KeyHook::Remove(); }

void TFormPrincipal::MontaMenu()
{
    QHash<QString, QMenu*> menus;
    for (const QString& m : MenuPrincipal::Menus())
        menus.insert(m, menuBar()->addMenu(m));
    auto* barra = addToolBar(QStringLiteral("Botões"));
    barra->setMovable(false);
    // White captions on the dark bar; hovered and pressed buttons stay dark (the
    // style's own light hover panel left white on white).
    barra->setStyleSheet(QStringLiteral(
        "QToolBar { background:#3b4a5e; } QToolButton { color:white; border:1px solid transparent; border-radius:4px; }"
        " QToolButton:hover { background:#566b86; border-color:#9fb2c9; }"
        " QToolButton:pressed { background:#2a3645; }"
        " QToolButton:disabled { color:#9aa6b4; }"));
    for (const Item& item : MenuPrincipal::Itens()) {
        // Items with no menu become buttons on the tool bar; all other items become menu entries.
        if (item.menu.isEmpty()) {
            auto* b = new QToolButton(barra);
            b->setText(QuebraLegenda(item.legenda, b->fontMetrics(), 100));
            b->setIcon(style()->standardIcon(IconeDoBotao(item.legenda)));
            b->setIconSize(QSize(40, 40));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setFixedSize(105, 92);
            // The lambda keeps a reference to the item, so the list returned by
            // MenuPrincipal::Itens must stay alive as long as the window.
            connect(b, &QToolButton::clicked, this, [this, &item] { Executa(item); });
            // A widget on a tool bar shows and hides through its action.
            botoes_.append({&item, b});
            // botoesAcoes_ is kept parallel to botoes_: the same index names the same button.
            botoesAcoes_.append(barra->addWidget(b));
            continue;
        }
        QMenu* menu = menus.value(item.menu);
        if (item.separadorAntes)
            separadores_ << menu->addSeparator();
        QAction* a = menu->addAction(item.legenda);
        if (item.comando == Comando::Backup) {
            // The entries name the program that makes and restores the copy.
            const QString dica = item.legenda.contains(QLatin1String("Restore")) ? QStringLiteral("Restore (gbak)")
                                                                                   : QStringLiteral("Backup (gbak)");
            a->setToolTip(dica);
            a->setStatusTip(dica);
            menu->setToolTipsVisible(true);
        }
        connect(a, &QAction::triggered, this, [this, &item] { Executa(item); });
        acoes_.append({&item, a});
    }
    // Hides what the current user cannot use before the window is first shown.
    AtualizaMenu();
}

void TFormPrincipal::AtualizaMenu()
{
    for (const auto& [item, acao] : acoes_)
        acao->setVisible(MenuPrincipal::Disponivel(*item));
    for (int i = 0; i < botoes_.size(); ++i)
        botoesAcoes_[i]->setVisible(MenuPrincipal::Disponivel(*botoes_[i].first));
    for (QAction* m : menuBar()->actions()) {
        QMenu* menu = m->menu();
        if (!menu)
            continue;
        bool algum = false;
        // Separators do not count, so a menu whose entries are all hidden disappears from the bar.
        for (QAction* a : menu->actions())
            algum = algum || (!a->isSeparator() && a->isVisible());
        m->setVisible(algum);
    }
}

QAction* TFormPrincipal::Acao(const QString& legenda) const
{
    // Returns the first entry with that caption, or null when none matches.
    for (const auto& [item, acao] : acoes_)
        if (item->legenda == legenda)
            return acao;
    return nullptr;
}

QToolButton* TFormPrincipal::Botao(const QString& legenda) const
{
    for (const auto& [item, botao] : botoes_)
        if (item->legenda == legenda)
            return botao;
    return nullptr;
}

bool TFormPrincipal::BotaoVisivel(const QString& legenda) const
{
    for (int i = 0; i < botoes_.size(); ++i)
        if (botoes_[i].first->legenda == legenda)
            return botoesAcoes_[i]->isVisible();
    // A caption that has no button reads as not visible.
    return false;
}

bool TFormPrincipal::FormCreate(TLogon& logon)
{
    try {
        logon.DataModuleCreate();
        // The connection step may have asked the program to end, for example when the user
        // cancelled it.
        if (App::Terminated())
            return false;
        if (!logon.Conectado()) {
            Dialogs::Error(QStringLiteral("Não foi possível abrir o banco de dados.\n") + logon.Db().lastError().text());
            return false;
        }
        // After the first attach: the database library has installed its handlers by now.
        Sinais::AoTerminar(Sinais::EncerraComoSair);
    } catch (const std::exception& e) {
        Dialogs::Error(QStringLiteral("Não foi possível abrir o banco de dados.\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // Reached only with an open database.
    return Inicializa(logon);
}

bool TFormPrincipal::Inicializa(TLogon& logon)
{
    // Any failure before the login ends the program: the main window is never
    // usable without a user.
    try {
        const Andamento::Etapa etapa(QStringLiteral("Verificando o banco de dados..."));
        // Rows with a null code are removed before the schema update runs.
        logon.ExecutaSql(QStringLiteral("Atualiza"), QStringLiteral("delete from produtos where codigo is null"),
                         QStringLiteral("exec"));
        logon.ExecutaSql(QStringLiteral("Atualiza"), QStringLiteral("delete from clientes where codigo is null"),
                         QStringLiteral("exec"));
        const QStringList falhas = AtualizaBanco(logon);
        if (!falhas.isEmpty()) {
            Dialogs::Error(QStringLiteral("Não foi possível atualizar o banco de dados:\n") + falhas.join('\n'));
            return false;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(QStringLiteral("Erro ao preparar o banco de dados:\n") + e.Text());
        return false;
    }

    // The terminal number comes from the file when it exists; without the file, NumTerminalInicial
    // receives nothing.
    NumTerminal = Startup::NumTerminalInicial(
        TextFile::Exists(Startup::ArquivoTerminal()) ? std::optional(TextFile::ReadLines(Startup::ArquivoTerminal()))
                                                     : std::nullopt);
    // The program's own name, not the placeholder title, heads every message box.
    QApplication::setApplicationName(App::NomePrograma());
    // Dates are always "dd/mm/yy" (PtBr), whatever the machine's locale.
    const QString logo = TextFile::ReadLines(Startup::ArquivoLogo()).value(0);
    // A missing or vanished logo file leaves the panel with its gradient only.
    if (!logo.isEmpty() && QFileInfo::exists(logo))
        Image1->DefineImagem(QImageReader(logo).read());
    // The warning appears only when today's date, formatted, fails the format check.
    MemoData->setVisible(!Startup::FormatoDataCorreto(PtBr::FormatDate(Relogio::Hoje()).trimmed()));
    Startup::AplicaImpressoras(Startup::LeImpressoras(
        TextFile::Exists(Startup::ArquivoKessetup()) ? std::optional(TextFile::ReadLines(Startup::ArquivoKessetup()))
                                                     : std::nullopt));

    // An optional hook that runs after setup and before any user is asked for.
    if (AntesDoLogin)
        AntesDoLogin();
    try {
        // A new database has no user yet: nobody could log in.
        if (!Usuarios::Existe(logon)) {
            TFormPrimeiroUsuario primeiro;
            if (Modal::Run(primeiro) != QDialog::Accepted)
                return false;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    {
        // The block ends the login dialog's life before the keys are installed.
        TFormProtecao login;
        Modal::Run(login);
        NomeOperador = login.NomeLogin;
        OperadorMaster = login.MasterLogin;
    }
    // Master rights start out as the logged-in operator's.
    MasterLiberado = OperadorMaster;
    InstalaTeclas();
    // An empty name means the login gave no user, so the program is asked to end.
    if (NomeOperador.isEmpty()) {
        App::RequestTerminate();
        return false;
    }
    return true;
}

void TFormPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Qt sends a show event each time the window is shown again; the start-up steps run only once.
    if (exibido_)
        return;
    exibido_ = true;
    // The zero delay runs FormShow from the event loop, after the window is on screen.
    QTimer::singleShot(0, this, &TFormPrincipal::FormShow);
}

void TFormPrincipal::FormShow()
{
    StatusBar1->setText(Startup::TextoStatus(NomeEmpresa, NomeOperador));
    activateWindow();
    if (!Startup::SomenteVenda(AcessoLiberado))
        return;
    // Sales only: the service screen, then the end of the program.
    semHistorico_ = true;
    if (!Janelas::Abre(QStringLiteral("TFormBalcao"), this))
        Dialogs::Notice(QStringLiteral("A tela de vendas não está disponível."));
    App::RequestTerminate();
}

void TFormPrincipal::closeEvent(QCloseEvent* e)
{
    if (semHistorico_) {
        e->accept();
        return;
    }
    try {
        GravaHistorico(*Logon, NomeOperador, QStringLiteral("Saiu Programa"));
    } catch (const SqlError& erro) {
        Dialogs::Error(erro.Text());
        // If the exit cannot be recorded, the window stays open.
        e->ignore();
        return;
    }
    e->accept();
}

void TFormPrincipal::InstalaTeclas()
{
    KeyHook::Instala([this](int key) { TeclaPrincipal(key); });
}

void TFormPrincipal::TeclaPrincipal(int key)
{
    if (key == Qt::Key_F2) {
        Startup::IniciaCalculadora();
    } else if (key == Qt::Key_F3 && CalendarioAberto != QLatin1String("S")) {
        CalendarioAberto = QStringLiteral("S");
        TFormCalender f(this);
        Modal::Run(f);
        CalendarioAberto.clear();
    }
}

void TFormPrincipal::Executa(const Item& item)
{
    {
        // The permission object lives only in this block, so it is destroyed before the keys are
        // reinstalled.
        const Liberacao l = Liberacao::Pede(item.regra, item.bit, this);
        if (!l) {
            // A refused item shows its message only when it has one.
            if (item.recusa != MenuPrincipal::Recusa::Nenhuma)
                Dialogs::Notice(MenuPrincipal::Texto(item.recusa));
        } else {
            switch (item.comando) {
            case Comando::Janela:
                Janelas::Abre(item.classe, this);
                break;
            case Comando::Sair:
                close();
                break;
            case Comando::Terminal:
                ConfiguraTerminal();
                break;
            case Comando::ImagemCentral:
                AlteraImagemCentral();
                break;
            case Comando::Backup:
                CopiaSeguranca();
                break;
            case Comando::Despesas: {
                int caixa = 0;
                try {
                    // The expenses window opens only when the latest cash register number is not
                    // zero; a query error stops the action.
                    caixa = Logon->Valor(QStringLiteral("select first 1 coalesce(CAIXA, 0) from CONTCAIXA "
                                                        "order by CAIXA desc"))
                                .toInt();
                } catch (const SqlError& e) {
                    Dialogs::Error(e.Text());
                    break;
                }
                if (caixa != 0)
                    Janelas::Abre(item.classe, this);
                else
                    Dialogs::Notice(MenuPrincipal::CaixaFechado());
                break;
            }
            }
        }
    }
    if (item.reinstalaTeclas)
        InstalaTeclas();
    // The keys come back here when the window closes, also without a window manager.
    activateWindow();
}

void TFormPrincipal::ConfiguraTerminal()
{
    const QString arquivo = Startup::ArquivoTerminal();
    // A number saved in the file takes priority over the one in memory.
    if (TextFile::Exists(arquivo))
        NumTerminal = TextFile::ReadLines(arquivo).value(0);
    const QString resposta =
        Dialogs::Input(QStringLiteral("Terminal"), QStringLiteral("Entre com o numero desse terminal"), NumTerminal)
            .value_or(NumTerminal);
    NumTerminal = Startup::NumTerminalDigitado(resposta, NumTerminal);
    QString erro;
    // The file always ends up with a single line, which Inicializa reads at the next start.
    if (!TextFile::WriteLines(arquivo, {NumTerminal}, &erro))
        Dialogs::Error(erro);
}

void TFormPrincipal::AlteraImagemCentral()
{
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif);;Todos (*)"));
    if (!arquivo.isEmpty())
        DefineImagemCentral(arquivo);
}

void TFormPrincipal::DefineImagemCentral(const QString& arquivo)
{
    // The absolute path is saved, so the next start finds the image whatever its working
    // directory.
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    Image1->DefineImagem(QImageReader(caminho).read());
    QString erro;
    if (!TextFile::WriteLines(Startup::ArquivoLogo(), {caminho}, &erro))
        Dialogs::Error(erro);
}

void TFormPrincipal::CopiaSeguranca()
{
    // The notice named no program: the copy is made with Firebird's gbak, shown here
    // with this installation's database (never with its password).
    const QString banco = Logon ? Logon->Banco() : TLogon::CaminhoLocal();
    const QString usuario = Installation::DatabaseUser();
    Dialogs::Notice(QStringLiteral("**     Utilize o Aplicativo instalado          /\n"
                                   "**     junto com o programa\n"
                                   "**     para fazer o Backup e restauração\n"
                                   "**     da base de dados")
                    + QStringLiteral("\n\nO aplicativo é o gbak, do Firebird:\n"
                                     "Backup (gbak):  gbak -b -user %1 \"%2\" copia.fbk\n"
                                     "Restore (gbak): gbak -rep -user %1 copia.fbk \"%2\"\n"
                                     "(antes do Restore, feche o programa em todos os terminais)")
                          .arg(usuario, banco));
}
