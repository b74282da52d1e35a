#include "closing/FormExcItemCom.h"
#include "closing/FormFecCom.h"
#include "delivery/FormCadPedDeli.h"
#include "foundation/Config.h"
#include "foundation/FormProd.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcao.h"
#include "service/FormBalcaoInterno.h"
#include "service/MonitorCozinha.h"
#include "service/VendaBalcao.h"
#include "stock_reports/FormInsItens.h"
#include "stock_reports/FormMovEst.h"
#include "stock_reports/FormNFEntrada.h"
#include "support/DbFixture.h"
#include "support/ProcessoFilho.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QDialog>
#include <QFile>
#include <QTableWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <utility>

namespace {

// What a window manager adds around a window: borders and the title bar.
const QSize kMoldura(8, 32);

// A common touch till's screen, less a panel of 30 pixels.
QRect Area(const QSize& tela) { return QRect(QPoint(0, 0), tela - QSize(0, 30)); }

// What of a shown window is cut: a label or button whose text does not fit, a
// field narrower than the text it holds, a group box whose title a child covers,
// a grid heading wider than its column, a title the window manager would elide.
QStringList Cortados(QWidget& w)
{
    QStringList r;
    const auto visivel = [&w](QWidget* c) { return c->isVisibleTo(&w) && c->width() > 0 && c->height() > 0; };
    // A caption as shown: without the mnemonic's "&", first line only.
    const auto legenda = [](QString t) { return t.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(QLatin1String("\x01"), QLatin1String("&")).section(u'\n', 0, 0); };
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!visivel(l) || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            continue;
        const QString t = legenda(l->text());
        const int precisa = l->fontMetrics().horizontalAdvance(t);
        const int tem = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
        if (precisa > tem + 1)
            r << QStringLiteral("label \"%1\" needs %2 px, has %3").arg(t).arg(precisa).arg(tem);
    }
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        if (!visivel(e))
            continue;
        // An empty field shows its hint, a password field nothing else.
        const QString mostrado = e->text().isEmpty() ? e->placeholderText()
                                 : e->echoMode() == QLineEdit::Normal ? e->text()
                                                                       : QString();
        // An empty name field (a declared length of 17 or more) is measured with a
        // product name of 17 letters, as a user would fill it.
        const bool nome = e->text().isEmpty() && mostrado.isEmpty() && e->echoMode() == QLineEdit::Normal
                          && e->maxLength() >= 17 && e->maxLength() < 32767;
        const QString antes = e->text();
        if (nome)
            e->setText(QStringLiteral("REFRIGERANTE LATA"));
        const auto volta = qScopeGuard([&] {
            if (nome)
                e->setText(antes);
        });
        const QString texto = nome ? e->text() : mostrado;
        if (texto.isEmpty())
            continue;
        if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        QStyleOptionFrame o;
        o.initFrom(e);
        const QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e)
                               .marginsRemoved(e->textMargins());
        const int precisa = e->fontMetrics().horizontalAdvance(texto) + 4;
        if (precisa > area.width() + 1)
            r << QStringLiteral("field %1 (%5 characters) \"%2\" needs %3 px, has %4").arg(e->objectName(), texto).arg(precisa).arg(area.width()).arg(e->maxLength());
    }
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!visivel(b) || b->text().isEmpty() || qobject_cast<QTabBar*>(b->parentWidget()))
            continue;
        if (auto* t = qobject_cast<QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        // The service screen's wrapping buttons fit their captions by a smaller type.
        if (dynamic_cast<BotaoQuebra*>(b))
            continue;
        // Each line of the caption within the button, less its frame.
        int precisa = 0;
        for (const QString& linha : b->text().split(u'\n'))
            precisa = std::max(precisa, b->fontMetrics().horizontalAdvance(QString(linha).remove(u'&')));
        if (!b->icon().isNull())
            precisa += b->iconSize().width() + 4;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            precisa += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + 4;
        if (precisa + 4 > b->width())
            r << QStringLiteral("button \"%1\" needs %2 px, has %3").arg(legenda(b->text())).arg(precisa + 4).arg(b->width());
    }
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) {
        if (!visivel(g) || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (g->isCheckable())
            o.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const int precisa = g->fontMetrics().horizontalAdvance(legenda(g->title()));
        if (precisa > titulo.width() + 1 || titulo.right() > g->width())
            r << QStringLiteral("group box \"%1\" title cut").arg(legenda(g->title()));
        for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (visivel(c) && c->geometry().intersects(titulo)) {
                r << QStringLiteral("group box \"%1\" title covered by %2").arg(legenda(g->title()), c->metaObject()->className());
                break;
            }
    }
    for (QHeaderView* h : w.findChildren<QHeaderView*>()) {
        if (!visivel(h) || h->orientation() != Qt::Horizontal || !h->model())
            continue;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
            const int precisa = h->sectionSizeHint(i);
            if (!t.isEmpty() && precisa > h->sectionSize(i))
                r << QStringLiteral("heading \"%1\" needs %2 px, has %3").arg(t).arg(precisa).arg(h->sectionSize(i));
            const int direita = h->sectionViewportPosition(i) + h->sectionSize(i);
            if (h->sectionViewportPosition(i) < 0 || direita > h->viewport()->width() + 1) {
                r << QStringLiteral("column \"%1\" outside its grid").arg(t);
                break;
            }
        }
    }
    for (QTableView* t : w.findChildren<QTableView*>()) {
        // A list squeezed below two rows hides what the user works on.
        if (visivel(t) && t->viewport()->height() < 2 * t->verticalHeader()->defaultSectionSize()) {
            const QString cabeca = t->model() && t->model()->columnCount() > 0
                                       ? t->model()->headerData(0, Qt::Horizontal).toString()
                                       : QString();
            r << QStringLiteral("list %1 (%2) shows %3 px of rows").arg(t->objectName(), cabeca).arg(t->viewport()->height());
        }
    }
    if (w.isWindow()) {
        const int precisa = Modal::LarguraTitulo(w);
        if (precisa > w.width())
            r << QStringLiteral("title \"%1\" needs a window of %2 px, has %3").arg(w.windowTitle()).arg(precisa).arg(w.width());
    }
    return r;
}

// Lets the window lay out what a step changed; with KESTROM_FOTOS=<folder> also keeps
// a picture of it as the step left it (a panel open).
void Foto(QWidget& w, const QString& passo)
{
    QCoreApplication::processEvents();  // the layout as the step left it
    if (const QString fotos = qEnvironmentVariable("KESTROM_FOTOS"); !fotos.isEmpty()) {
        w.grab().save(QStringLiteral("%1/%2-%3.png").arg(fotos, w.metaObject()->className(), passo));
    }
}

// Fits the window as the modal runner does, shows it and answers what is wrong: its
// frame leaves the screen, or its layout needs more room than it got (clipped fields).
QString Confere(QWidget& w, const QRect& area)
{
    w.hide();  // fitted as before it is first shown, with a window manager's frame
    // A maximised window gets the screen from the window manager; here it is sized as
    // any other, down to what its layout needs at the least.
    w.setWindowState(w.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    Modal::CabeNaTela(w, area);
    // Pictures on a real display show the dialog the modal runner keeps off screen.
    const bool naTela = !qEnvironmentVariableIsEmpty("KESTROM_FOTOS") && QGuiApplication::platformName() != QLatin1String("offscreen");
    if (naTela)
        w.setAttribute(Qt::WA_DontShowOnScreen, false);
    w.show();
    QCoreApplication::processEvents();
    const QString nome = w.metaObject()->className();
    // KESTROM_FOTOS=<folder> keeps a picture of each window, to look for clipped captions.
    if (const QString fotos = qEnvironmentVariable("KESTROM_FOTOS"); !fotos.isEmpty()) {
        const QString arquivo = QStringLiteral("%1/%2-%3x%4").arg(fotos, nome).arg(area.width()).arg(area.height() + 30);
        w.grab().save(arquivo + QStringLiteral(".png"));
        // On a real display also the screen as shown, with the window manager's frame.
        if (naTela && QTest::qWaitForWindowExposed(&w, 2000)) {
            QTest::qWait(300);
            w.screen()->grabWindow(0).save(arquivo + QStringLiteral("-tela.png"));
        }
    }
    const QRect moldura(w.pos(), w.size() + kMoldura);
    if (!area.contains(moldura))
        return QStringLiteral("%1: %2x%3 leaves the screen").arg(nome).arg(moldura.width()).arg(moldura.height());
    const QSize minimo = w.minimumSizeHint();
    if (minimo.width() > w.width() || minimo.height() > w.height())
        return QStringLiteral("%1: needs %2x%3, has %4x%5")
            .arg(nome)
            .arg(minimo.width())
            .arg(minimo.height())
            .arg(w.width())
            .arg(w.height());
    if (const QStringList cortes = Cortados(w); !cortes.isEmpty())
        return nome + QStringLiteral(": ") + cortes.join(QStringLiteral("; "));
    return {};
}

// The desktop's type made larger by some points while it lives.
struct TipoMaior {
    explicit TipoMaior(int pontos) : antes(QApplication::font())
    {
        QFont maior = antes;
        maior.setPointSize(antes.pointSize() + pontos);
        QApplication::setFont(maior);
    }
    ~TipoMaior() { QApplication::setFont(antes); }
    const QFont antes;
};

// The whole program scaled by QT_FONT_DPI (dpi / 96) on a screen of `tela` device
// pixels: this test executable runs `funcao` again in a child process with that
// variable on an offscreen screen of that size. Empty when it passed, else its report.
QString EmOutraEscala(const QString& funcao, const QSize& tela, int dpi)
{
    QTemporaryDir pasta;
    const QString config = pasta.filePath(QStringLiteral("tela.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(config);
    f.write(QStringLiteral(R"({"screens":[{"name":"tela","x":0,"y":0,"width":%1,"height":%2,)"
                           R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                .arg(tela.width()).arg(tela.height()).toUtf8());
    f.close();
    // Killed when it does not end: a lock folder of its own then.
    ProcessoFilho p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.Inicia(QCoreApplication::applicationFilePath(), {QStringLiteral("TestGeometria"), funcao}, env);
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("the child at %1 dpi did not end").arg(dpi);
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    // The child's failures, without its passes and notices.
    QStringList linhas;
    static const QRegularExpression aviso(QStringLiteral("^(QWARN|QDEBUG|QINFO|PASS|Config:|Totals:|\\*{9}|QStandardPaths)"));
    for (const QString& l : QString::fromLocal8Bit(p.readAll()).split(u'\n'))
        if (!aviso.match(l).hasMatch())
            linhas << l;
    return QStringLiteral("at %1 dpi: ").arg(dpi) + linhas.join(u'\n');
}

// Period 1 open, waiter 7 on table 000005, a product with six complements of its
// group, three orders on the kitchen monitor.
void SemeiaServico()
{
    Logon->Executa("update CONTCAIXA set CAIXA = 1");
    Logon->Executa("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')");
    Logon->Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000005', 7, 0, 0)");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE, JUNTAR) "
                   "values ('000012', 'REFRIGERANTE LATA', 8.5, '0', 3, 'N')");
    for (const char* c : {"QUEIJO", "BACON", "OVO", "CEBOLA", "MILHO", "PALMITO"})
        Logon->Executa("insert into COMPLEMENTO (NOME, GRUPO, VALOR) values (?, 3, 3)", {c});
    for (int i = 0; i < 3; ++i)
        Logon->Executa("insert into COZINHA2 (ID, HORA, MESA, GARCOM, CAIXA, PRODUTO, QUANT, COMPL) "
                       "values (GEN_ID(COZINHA2, 1), '14/12/2026 20:30:22', '000005', '7', '1', "
                       "'REFRIGERANTE LATA ZERO ACUCAR 350 ML GELADO', 12.5, '')");
}

}  // namespace

// Every window fits a 1024x768 till (and so a 1366x768 one): the main windows in
// the states that grow them, and every window the menus' registry opens.
class TestGeometria : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Startup::AplicaEstilo();  // measured in the style the program sets, whatever the desktop's
        qInfo("style %s, font %s, %g dpi", qPrintable(QApplication::style()->name()),
              qPrintable(QApplication::font().toString()), QGuiApplication::primaryScreen()->logicalDotsPerInch());
    }
    void init()
    {
        Entra("ANA", 8191, "S");
        Janelas::RegistraTodas();
    }

    void telaDeServico_data()
    {
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<bool>("balcao");
        QTest::newRow("comandas at 1024x768") << QSize(1024, 768) << false;
        QTest::newRow("counter sale paying at 1024x768") << QSize(1024, 768) << true;
        QTest::newRow("comandas at 1366x768") << QSize(1366, 768) << false;
        QTest::newRow("counter sale paying at 1366x768") << QSize(1366, 768) << true;
        QTest::newRow("delivery at 1024x768") << QSize(1024, 768) << false;
    }
    void telaDeServico()
    {
        QFETCH(QSize, tela);
        QFETCH(bool, balcao);
        DB_FIXTURE(fx);
        Logon->Executa("update CONTCAIXA set CAIXA = 1");
        Dialogs::Script s;
        TFormBalcao f;
        f.show();  // the page it opens on is chosen when shown
        // As the page stands after the first item: the prompt, a price, the totals
        // of the largest quantity of a dear item.
        f.Label9->setText(TFormBalcao::kDigiteZero);
        f.Edit3->setText("000012");
        f.Edit5->setText("1234,50");
        f.Label5->setText(AlinhaDireita("##0.00", 12, Decimal::FromInt(999999999)));
        f.Label37->setText(Decimal::FromInt(999999999).Format(2));
        f.Label44->setText(Balcao::TextoTotal(Decimal::FromInt(999999999)));
        if (QString(QTest::currentDataTag()).startsWith("delivery"))
            f.PageControl1->setCurrentWidget(f.TabSheet8);
        if (balcao) {
            f.PageControl1->setCurrentWidget(f.TabSheet2);
            f.SpeedButton34Click();  // F9: the payment panel
            QVERIFY(f.Panel6->isVisible());
        }
        const QString erro = Confere(f, Area(tela));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        if (QString(QTest::currentDataTag()).startsWith("delivery")) {
            // The page's windows, opened from the screen as the user opens them.
            QStringList erros;
            for (const char* classe : {"TFormTaxaEnt", "TFormEntCom", "TFormVenDiaDely", "TFormCadPedDeli"}) {
                bool vista = false;
                Modal::Override o([&](QDialog& d) {
                    if (!std::exchange(vista, true))
                        if (const QString e = Confere(d, Area(tela)); !e.isEmpty())
                            erros << e;
                    return int(QDialog::Rejected);
                });
                Janelas::Abre(QLatin1String(classe), &f);
                QVERIFY2(vista, classe);
            }
            QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        }
        if (balcao) {
            // Back from paying: the item entry stands again and the window still fits.
            f.BitBtn4Click();
            QVERIFY(f.Panel6->isHidden());
            QVERIFY(f.TabSheet2->findChild<QWidget*>(QStringLiteral("Panel35"))->isVisible());
            const QString volta = Confere(f, Area(tela));
            QVERIFY2(volta.isEmpty(), qPrintable(volta));
        }
    }

    // The comandas page at 1024x768 with the add-on list shown and opened, the scale
    // set-up and the kitchen numbering open together, money as the till writes it,
    // and the kitchen monitor with orders.
    void telaDeServicoComPaineis()
    {
        DB_FIXTURE(fx);
        SemeiaServico();
        for (int i = 0; i < 6; ++i)
            Logon->Executa("insert into MESA (MESA, QUANT, CODIGO, NOMEP, VALOR, VEND, COZINHA) "
                           "values ('000005', 1, ?, ?, 69.9, 7, '0')",
                           {QString("00003%1").arg(i), QString("PIZZA SABOR %1").arg(i)});
        CaixaAtual = 1;
        Dialogs::Script s;
        TFormBalcao f;
        f.show();
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        const QRect area = Area(QSize(1024, 768));
        if (const QString e = Confere(f, area); !e.isEmpty())
            QFAIL(qPrintable(e));
        f.Timer1Timer();
        f.Edit1->setText("000005");
        f.Edit2->setText("7");
        f.Edit3Enter();
        f.Edit3->setText("12");
        f.Edit3Exit();
        QVERIFY(f.DBGrid4->isVisibleTo(&f));
        QCOMPARE(f.DBGrid4->rowCount(), 6);
        const auto quatroLinhas = [&] {
            QCoreApplication::processEvents();
            const int linha = f.DBGrid3->verticalHeader()->defaultSectionSize();
            return f.DBGrid3->viewport()->height() >= 4 * linha
                       ? QString()
                       : QStringLiteral("the comanda's items show %1 px of rows of %2 px beside %3 px of add-ons")
                             .arg(f.DBGrid3->viewport()->height())
                             .arg(linha)
                             .arg(f.DBGrid4->height());
        };
        QVERIFY2(quatroLinhas().isEmpty(), qPrintable(quatroLinhas()));
        f.Edit44Enter();  // the add-on list opened to choose
        Foto(f, QStringLiteral("adicionais"));
        QVERIFY2(quatroLinhas().isEmpty(), qPrintable(quatroLinhas()));
        QVERIFY2(Cortados(f).isEmpty(), qPrintable(Cortados(f).join("; ")));

        // Money with two decimals and a comma.
        const QRegularExpression dinheiro(QStringLiteral("^-?\\d+,\\d\\d$"));
        QStringList errados;
        for (const auto& [nome, texto] : std::initializer_list<std::pair<const char*, QString>>{
                 {"Edit5", f.Edit5->text()}, {"Label77", f.Label77->text()}, {"Label37", f.Label37->text()},
                 {"Label5", f.Label5->text().trimmed()}, {"Label78", f.Label78->text()},
                 {"Edit18", f.Edit18->text()}})
            if (!dinheiro.match(texto).hasMatch())
                errados << QStringLiteral("%1 \"%2\"").arg(nome, texto);
        for (int r = 0; r < f.DBGrid3->rowCount(); ++r)
            if (!dinheiro.match(f.DBGrid3->item(r, 4)->text()).hasMatch())
                errados << "DBGrid3 total \"" + f.DBGrid3->item(r, 4)->text() + "\"";
        QVERIFY2(errados.isEmpty(), qPrintable(errados.join(", ")));

        // Both floating panels open: whole, inside the window, one beside the other.
        f.ConfiguraBalanca1Click();
        f.NumeracaoPedidoCozinha1Click();
        QCoreApplication::processEvents();
        const auto naJanela = [&f](QWidget* p) { return QRect(p->mapTo(&f, QPoint(0, 0)), p->size()); };
        Foto(f, QStringLiteral("paineis"));
        QVERIFY(f.Panel4->isVisible() && f.Panel9->isVisible());
        QVERIFY(f.rect().contains(naJanela(f.Panel4)) && f.rect().contains(naJanela(f.Panel9)));
        QVERIFY2(!naJanela(f.Panel4).intersects(naJanela(f.Panel9)), "the scale set-up covers the kitchen numbering");
        QVERIFY2(Cortados(f).isEmpty(), qPrintable(Cortados(f).join("; ")));
        // The scale set-up closes without saving.
        f.cmbBalanca->setCurrentIndex(3);
        f.BitBtnFechaBalanca->click();
        QVERIFY(f.Panel4->isHidden());
        QVERIFY(!ExisteConfig(TFormBalcao::kArquivoBalanca));
        QCOMPARE(f.cmbBalanca->currentText(), QString("Toledo"));

        // The kitchen monitor's columns within the page.
        f.PageControl1->setCurrentWidget(f.TabSheet7);
        QCoreApplication::processEvents();
        Foto(f, QStringLiteral("monitor"));
        QCOMPARE(f.Monitor->DBGrid2->rowCount(), 3);
        QVERIFY2(Cortados(f).isEmpty(), qPrintable(Cortados(f).join("; ")));
    }

    // The service screen as the window manager gives it, maximized on a till's
    // screen, through every state that changes its layout: each hidden widget the
    // screen holds shown in turn (the add-on list, the size row, the payment panel,
    // the floating panels...), all of the comandas page's together, each page of
    // every page control, and the states the user reaches: the add-on list after
    // entering the table field, a product with add-ons, a pizza with its size row,
    // a dialog closed over the screen. The window's frame never leaves the screen
    // and the command bar and the monitor's delete button stay whole inside it.
    void telaDeServicoEmCadaEstado_data()
    {
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<int>("aumento");  // points added to the desktop's type
        QTest::addColumn<int>("dpi");      // QT_FONT_DPI: the whole program scaled by dpi / 96
        QTest::newRow("1024x768") << QSize(1024, 768) << 0 << 0;
        QTest::newRow("1366x768") << QSize(1366, 768) << 0 << 0;
        QTest::newRow("1024x768, type 2 points larger") << QSize(1024, 768) << 2 << 0;
        QTest::newRow("1024x768, QT_FONT_DPI 106") << QSize(1024, 768) << 0 << 106;
        QTest::newRow("1024x768, QT_FONT_DPI 117") << QSize(1024, 768) << 0 << 117;
    }
    void telaDeServicoEmCadaEstado()
    {
        QFETCH(QSize, tela);
        QFETCH(int, aumento);
        QFETCH(int, dpi);
        if (dpi > 0) {
            QScreen* s = QGuiApplication::primaryScreen();
            if (!qFuzzyCompare(s->devicePixelRatio(), dpi / 96.0)) {
                const QString erro = EmOutraEscala(QStringLiteral("telaDeServicoEmCadaEstado:") + QTest::currentDataTag(), tela, dpi);
                QVERIFY2(erro.isEmpty(), qPrintable(erro));
                return;
            }
            // In the child: the screen in the program's pixels, smaller by the scale (the
            // window manager's panel and frame are counted in them too, a little larger).
            tela = s->size();
            qInfo("screen %dx%d at a scale of %g", tela.width(), tela.height(), s->devicePixelRatio());
        }
        const TipoMaior tipo(aumento);
        DB_FIXTURE(fx);
        SemeiaServico();
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE) "
                       "values ('000030', 'PIZZA CALABRESA COM CATUPIRY E', 40, 50, 45, 30, '0', 3)");  // a name of 30 letters
        Dialogs::Script s;
        const QRect area = Area(tela);
        TFormBalcao f;
        // Maximized: the window manager hands it the area, its own frame included.
        f.setWindowState(Qt::WindowNoState);
        f.setGeometry(QRect(area.topLeft(), area.size() - kMoldura));
        f.show();
        QCoreApplication::processEvents();
        f.Timer1Timer();
        QWidget* monitor = f.Monitor->BitBtn8;
        const auto inteiro = [&f](QWidget* w) {
            return !w->isVisible() || f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()));
        };
        QStringList erros;
        // `inteira`: a state the user reaches, where no caption or field may be cut either.
        const auto confere = [&](const QString& estado, bool inteira = false) {
            QCoreApplication::processEvents();
            QStringList r;
            const QRect moldura(f.pos(), f.size() + kMoldura);
            if (!area.contains(moldura))
                r << QStringLiteral("frame %1x%2 at %3,%4 leaves the screen")
                         .arg(moldura.width()).arg(moldura.height()).arg(moldura.x()).arg(moldura.y());
            const QSize minimo = f.minimumSizeHint();
            if (minimo.height() > area.height() - kMoldura.height() || minimo.width() > area.width() - kMoldura.width())
                r << QStringLiteral("needs %1x%2").arg(minimo.width()).arg(minimo.height());
            QList<QWidget*> vistos;
            for (QWidget* b : f.Panel24->findChildren<QToolButton*>()) {
                if (!inteiro(b))
                    r << QStringLiteral("command %1 cut").arg(b->objectName());
                for (QWidget* outro : std::as_const(vistos))
                    if (b->isVisible() && outro->isVisible() && b->geometry().intersects(outro->geometry()))
                        r << QStringLiteral("command %1 covers %2").arg(b->objectName(), outro->objectName());
                vistos << b;
                // Its caption readable: never narrower or lower than the button's least size.
                const QSize precisa = b->minimumSize().expandedTo(b->minimumSizeHint());
                if (b->width() < precisa.width() || b->height() < precisa.height())
                    r << QStringLiteral("command %1 squeezed to %2x%3, needs %4x%5")
                             .arg(b->objectName()).arg(b->width()).arg(b->height()).arg(precisa.width()).arg(precisa.height());
            }
            if (!inteiro(monitor))
                r << QStringLiteral("\"Excluir Pedido Cozinha Selecionado\" cut");
            if (inteira)
                r << Cortados(f);
            if (!r.isEmpty())
                erros << estado + QStringLiteral(": ") + r.join(QStringLiteral("; "));
        };
        confere(QStringLiteral("opened"), true);

        // Every hidden widget of the screen, one at a time: what the code may show.
        const auto ocultos = [&f](QWidget* dentro) {
            QList<QWidget*> l;
            for (QWidget* w : dentro->findChildren<QWidget*>())
                if (w->isHidden() && !w->isWindow() && !w->objectName().isEmpty()
                    && !w->objectName().startsWith(QLatin1String("qt_"))
                    && !qobject_cast<QStackedWidget*>(w->parentWidget()))
                    l << w;
            return l;
        };
        const QList<QWidget*> escondidos = ocultos(&f);
        QVERIFY(escondidos.contains(f.DBGrid4) && escondidos.contains(f.ComboBox1) && escondidos.contains(f.Panel6));
        for (QWidget* w : escondidos) {
            w->show();
            confere(QStringLiteral("%1 shown").arg(w->objectName()));
            w->hide();
        }
        // All of the comandas page's at once: the add-on list and the size row together.
        const QList<QWidget*> daPagina = ocultos(f.TabSheet1);
        for (QWidget* w : daPagina)
            w->show();
        // Each page of every page control, the comandas page still full.
        for (QTabWidget* t : f.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                confere(QStringLiteral("%1 on page %2 with every comandas panel").arg(t->objectName()).arg(i));
            }
        f.PageControl1->setCurrentIndex(0);
        f.PageControl2->setCurrentIndex(0);
        for (QWidget* w : daPagina)
            w->hide();
        confere(QStringLiteral("panels hidden again"));

        // As the user gets there: entering the table field shows the add-on list.
        f.Edit1Enter();
        QVERIFY(f.DBGrid4->isVisibleTo(&f));
        confere(QStringLiteral("table field entered"), true);
        f.Edit1->setText("000005");
        f.Edit2->setText("7");
        f.Edit3Enter();
        f.Edit3->setText("12");
        f.Edit3Exit();
        QCOMPARE(f.DBGrid4->rowCount(), 6);
        confere(QStringLiteral("product with add-ons"), true);
        f.Edit44Enter();
        confere(QStringLiteral("add-ons opened"), true);
        f.Edit44Exit();
        f.Edit3Enter();
        f.Edit3->setText("30");
        f.Edit3Exit();
        QVERIFY(!f.ComboBox1->isHidden() && !f.DBGrid4->isHidden());
        Foto(f, QStringLiteral("pizza-%1x%2").arg(tela.width()).arg(tela.height()));
        confere(QStringLiteral("pizza with sizes and add-ons"), true);
        // A dialog over the screen: the closed-period name shows its notice and
        // gives the table field back.
        f.Edit3->setFocus();
        f.Edit1->setText("999999");
        f.Edit1Exit();
        QCOMPARE(f.Edit1->text(), QString());
        QVERIFY(!s.Notices().isEmpty());
        confere(QStringLiteral("after a dialog"), true);
        f.PageControl1->setCurrentWidget(f.TabSheet7);
        confere(QStringLiteral("kitchen monitor"), true);
        QVERIFY(monitor->isVisible());
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // The counter's size list at 1024x768, shown for a pizza read on the page: the
    // item fields stay whole in their scroll box (neither cut at the right nor
    // scrolled), and every size name of a new database is whole in the closed list;
    // a long name set by the owner keeps the fields whole too.
    void tamanhosDoBalcao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("a new database's sizes") << QString();
        QTest::newRow("a size named at length") << "FAMILIA GIGANTE";
    }
    void tamanhosDoBalcao()
    {
        QFETCH(QString, nome);
        DB_FIXTURE(fx);
        Logon->Executa("update CONTCAIXA set CAIXA = 1");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE) "
                       "values ('000030', 'PIZZA', 49.9, 69.9, 59.9, 29.9, '0', 3)");
        if (!nome.isEmpty())
            Logon->Executa("update MOEDA set LOCAL = ? where MOEDA = '1'", {nome});
        Dialogs::Script s;
        TFormBalcao f;
        f.show();
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        const QString erro = Confere(f, Area(QSize(1024, 768)));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        f.Edit16Enter();
        f.Edit16->setText("30");
        f.Edit16Exit();
        QVERIFY(f.ComboBox3->isVisibleTo(&f));
        auto* rolagem = f.findChild<QScrollArea*>("RolagemPanel35");
        QVERIFY(rolagem);
        QWidget* campos = rolagem->widget();
        // Once the page has laid itself out again for the list shown (each layout
        // that changes asks its parent's in turn).
        for (int i = 0; i < 8; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTRY_VERIFY2(!rolagem->verticalScrollBar()->isVisible() && campos->height() <= rolagem->viewport()->height(),
                     qPrintable(QString("the fields need %1 px, the box shows %2")
                                    .arg(campos->height())
                                    .arg(rolagem->viewport()->height())));
        QVERIFY2(campos->width() <= rolagem->viewport()->width(),
                 qPrintable(QString("the fields need %1 px, the box shows %2")
                                .arg(campos->width())
                                .arg(rolagem->viewport()->width())));
        // Nor asks the list for more than it got: the next layout would widen the
        // fields past their box for it.
        QVERIFY2(f.ComboBox3->sizeHint().width() <= f.ComboBox3->width(),
                 qPrintable(QString("the size list asks %1 px, has %2")
                                .arg(f.ComboBox3->sizeHint().width())
                                .arg(f.ComboBox3->width())));
        Foto(f, QStringLiteral("balcao-tamanhos"));
        const QString depois = Cortados(f).join("; ");
        QVERIFY2(depois.isEmpty(), qPrintable(depois));
        if (!nome.isEmpty())
            return;
        QStyleOptionComboBox o;
        o.initFrom(f.ComboBox3);
        const QRect texto = f.ComboBox3->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField,
                                                                  f.ComboBox3);
        QCOMPARE(f.ComboBox3->count(), 5);
        for (int i = 0; i < f.ComboBox3->count(); ++i) {
            const QString t = f.ComboBox3->itemText(i);
            const int precisa = f.ComboBox3->fontMetrics().horizontalAdvance(t);
            QVERIFY2(precisa <= texto.width(),
                     qPrintable(QString("\"%1\" needs %2 px, has %3").arg(t).arg(precisa).arg(texto.width())));
        }
    }

    void fechamentoECadastro()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });  // the lookups they open
        TFormFecCom fecha;
        TFormProd prod;
        // The item-delete dialog on a comanda whose item has a name of 40 letters.
        Logon->Executa("insert into MESA (ID, MESA, QUANT, CODIGO, NOMEP, VALOR, VEND) "
                       "values (1, '000005', 2, '000012', 'REFRIGERANTE LATA ZERO ACUCAR 350 ML GEL', 8.5, 7)");
        TFormExcItemCom exclui;
        exclui.Label5->setText("000005");
        QStringList erros;
        for (QWidget* w : {static_cast<QWidget*>(&fecha), static_cast<QWidget*>(&prod), static_cast<QWidget*>(&exclui)})
            if (const QString e = Confere(*w, Area(QSize(1024, 768))); !e.isEmpty())
                erros << e;
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // The delivery order window at 1024x768 as the cashier opens its panels on it:
    // the add-on panel ("+" under "Poçoes") with three add-ons in sight, then the
    // payment panel; the window stays on the screen, whole, while each is open
    // and after it closes.
    void pedidoDeliveryComPaineis_data()
    {
        QTest::addColumn<int>("aumento");  // points added to the desktop's type
        QTest::newRow("desktop type") << 0;
        QTest::newRow("type 2 points larger") << 2;
    }
    void pedidoDeliveryComPaineis()
    {
        QFETCH(int, aumento);
        const TipoMaior tipo(aumento);
        DB_FIXTURE(fx);
        Dialogs::Script s;
        const QRect area = Area(QSize(1024, 768));
        TFormCadPedDeli f;
        const QString erro = Confere(f, area);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // As it stands after a step, without fitting it again.
        const auto confere = [&](const char* passo) {
            Foto(f, QString(passo).replace(u' ', u'_') + QString::number(aumento));
            QStringList r = Cortados(f);
            if (!area.contains(QRect(f.pos(), f.size() + kMoldura)))
                r << QStringLiteral("%1x%2 leaves the screen").arg(f.width()).arg(f.height());
            const QSize minimo = f.minimumSizeHint();
            if (minimo.height() > f.height() || minimo.width() > f.width())
                r << QStringLiteral("needs %1x%2").arg(minimo.width()).arg(minimo.height());
            return r.isEmpty() ? QString() : QLatin1String(passo) + QStringLiteral(": ") + r.join(QStringLiteral("; "));
        };
        // A telephone first: leaving it blank closes the window.
        QTest::keyClicks(f.Edit1, "9876");
        f.SpeedButton4->click();
        QVERIFY(f.Panel3->isVisible());
        QString e = confere("add-on panel");
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(f.DBGrid4->viewport()->height() >= 3 * f.DBGrid4->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(f.DBGrid4->viewport()->height())));
        f.SpeedButton13->click();  // "Incluir" closes it
        QVERIFY(f.Panel3->isHidden());
        e = confere("add-on panel closed");
        QVERIFY2(e.isEmpty(), qPrintable(e));
        f.SpeedButton11->click();
        QVERIFY(f.Panel7->isVisible());
        e = confere("payment panel");
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY(f.isVisible());
    }

    // The product register as a new product leaves it: confirmed, with the opening
    // stock panel open; grown where it stands and fitted afresh.
    void produtoNovoComEstoqueInicial_data()
    {
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<bool>("pizza");
        QTest::newRow("1024x768") << QSize(1024, 768) << false;
        QTest::newRow("1366x768") << QSize(1366, 768) << false;
        QTest::newRow("pizza prices at 1024x768") << QSize(1024, 768) << true;
    }
    void produtoNovoComEstoqueInicial()
    {
        QFETCH(QSize, tela);
        QFETCH(bool, pizza);
        DB_FIXTURE(fx);
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });  // the lookup it opens first
        TFormProd prod;
        prod.CheckBox1->setChecked(pizza);
        prod.Timer1Timer();
        const QString aberta = Confere(prod, Area(tela));
        QVERIFY2(aberta.isEmpty(), qPrintable(aberta));
        prod.SpeedButton1Click();
        prod.Edit1Exit();
        prod.DBEdit2->setText("REFRIGERANTE LATA");
        prod.SpeedButton7Click();
        QVERIFY(prod.Panel2->isVisible());
        Foto(prod, QStringLiteral("estoque-inicial-%1x%2%3").arg(tela.width()).arg(tela.height()).arg(pizza ? "-pizza" : ""));
        const QRect moldura(prod.pos(), prod.size() + kMoldura);
        QVERIFY2(Area(tela).contains(moldura),
                 qPrintable(QStringLiteral("grew to %1x%2 at %3,%4").arg(moldura.width()).arg(moldura.height()).arg(moldura.x()).arg(moldura.y())));
        const QStringList cortes = Cortados(prod);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join("; ")));
        const QString depois = Confere(prod, Area(tela));
        QVERIFY2(depois.isEmpty(), qPrintable(depois));
        QVERIFY(prod.Panel2->isVisible());
    }

    // The stock windows' product code fields show a whole 13-digit bar code, also
    // when the code and a long product name arrive in a window already open.
    void codigoDeBarrasInteiro()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        TFormMovEst movimento;
        TFormInsItens item(1);
        TFormNFEntrada nota;
        const std::tuple<QDialog*, QLineEdit*, QLabel*> janelas[] = {{&movimento, movimento.Edit1, movimento.LabelNome},
                                                                     {&item, item.Edit1, item.LabelNome},
                                                                     {&nota, nota.Edit1, nota.LabelNome}};
        QStringList erros;
        for (const auto& [janela, codigo, nome] : janelas) {
            if (const QString e = Confere(*janela, Area(QSize(1024, 768))); !e.isEmpty())
                erros << e;
            // As after the lookup: the code, and beside it a name of 40 letters.
            codigo->setText(QStringLiteral("7891234567895"));
            nome->setText(QStringLiteral("REFRIGERANTE LATA ZERO ACUCAR 350 ML GEL"));
            Foto(*janela, QStringLiteral("codigo13"));
            if (const QStringList cortes = Cortados(*janela); !cortes.isEmpty())
                erros << QString(janela->metaObject()->className()) + QStringLiteral(": ") + cortes.join(QStringLiteral("; "));
        }
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // Each registered window that opens headless on a new database with a period open.
    void registradas()
    {
        DB_FIXTURE(fx);
        // Windows that open only on an open cash period ("Despesas Diarias") are measured too.
        Logon->Executa("update CONTCAIXA set CAIXA = 1");
        QStringList erros;
        int abertas = 0;
        for (const QString& classe : Janelas::Registradas()) {
            Dialogs::Script s;
            bool vista = false;  // the window itself, not the dialogs it opens
            Modal::Override o([&](QDialog& d) {
                if (!std::exchange(vista, true)) {
                    ++abertas;
                    if (const QString e = Confere(d, Area(QSize(1024, 768))); !e.isEmpty())
                        erros << classe + QStringLiteral(" -> ") + e;
                }
                return int(QDialog::Rejected);
            });
            Janelas::Abre(classe);
        }
        qInfo("%d windows opened", abertas);
        QVERIFY(abertas > 50);
        for (const QString& e : std::as_const(erros))
            qWarning("%s", qPrintable(e));
        QVERIFY2(erros.isEmpty(), qPrintable(QStringLiteral("%1 windows with cut widgets").arg(erros.size())));
    }
};
KESTROM_DB_TEST(TestGeometria)

#include "TestGeometria.moc"
