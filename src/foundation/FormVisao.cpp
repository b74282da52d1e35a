/*
 * A maximised preview window for plain report text, with a printer picker, printing and saving.
 * Visualiza is the entry point. It strips printer control codes through TextoVisivel and records a
 * Preview job when a PrintCapture is active, returning without a window unless that capture asks
 * for the preview. Otherwise it runs the dialog modally with the text in imptexto. Printing
 * rebuilds a QTextDocument from the shown text and font, and saving writes the text as RTF through
 * TextoRtf to a ".doc" name using QSaveFile.
 */
#include "foundation/FormVisao.h"

#include "foundation/Impressao.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PrintDevices.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Toolbar buttons that show text only and keep their frame (auto-raise is off).
QToolButton* Botao(const QString& texto, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

TFormVisao::TFormVisao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Visualizador Kestrom"));
    // CustomizeWindowHint turns off the default decorations, so only the title, maximise and close
    // buttons appear.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Maximised; the screen's size as well where no window manager maximises it.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* barra = new QToolBar(this);
    SpeedButton1 = Botao(QStringLiteral("Sair"), barra);
    ComboBox1 = new QComboBox(barra);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumContentsLength(30);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SpeedButton2 = Botao(QStringLiteral("Imprimir"), barra);
    SpeedButton3 = Botao(QStringLiteral("Salvar"), barra);
    barra->addWidget(SpeedButton1);
    barra->addSeparator();
    barra->addWidget(ComboBox1);
    barra->addWidget(SpeedButton2);
    barra->addSeparator();
    barra->addWidget(SpeedButton3);
    lay->addWidget(barra);

    imptexto = new QTextEdit(this);
    imptexto->setReadOnly(true);
    imptexto->setAcceptRichText(false);
    imptexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(imptexto, 1);

    // Cancelling the file dialog returns an empty name, which SpeedButton3Click takes as nothing
    // to save.
    SaveDialog1 = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), QString(),
                                            QStringLiteral("Arquivo Word (*.Doc)"));
    };
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormVisao::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormVisao::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormVisao::SpeedButton3Click);
    FormCreate();
}

void TFormVisao::FormCreate()
{
    ComboBox1->clear();
    // The first printer is preselected. The box is editable, so a name can be typed, and with no
    // printers its empty text is what ChoosePrinter receives.
    ComboBox1->addItems(PrintDevices::Printers());
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A fixed-pitch font keeps report columns aligned; its size comes from FonteCupom.
    fonte.setPointSize(FonteCupom());
    imptexto->setFont(fonte);
    imptexto->document()->setDefaultFont(fonte);
}

void TFormVisao::SpeedButton1Click()
{
    close();
}

void TFormVisao::SpeedButton2Click()
{
    // A fresh document takes the font now shown, so a point size set by Visualiza also applies
    // when printing.
    QTextDocument doc;
    doc.setDefaultFont(imptexto->font());
    doc.setPlainText(imptexto->toPlainText());
    QString erro;
    if (!PrintDevices::PrintDocument(PrintDevices::ChoosePrinter(ComboBox1->currentText()), doc,
                                     windowTitle(), &erro))
        Dialogs::Notice(QStringLiteral("    Erro ao tentar imprimir     \n\n") + erro);
}

void TFormVisao::SpeedButton3Click()
{
    // With no SaveDialog1, or when the dialog is cancelled, nothing is written.
    const QString nome = SaveDialog1 ? SaveDialog1() : QString();
    if (!nome.isEmpty())
        SalvaComo(nome);
}

bool TFormVisao::SalvaComo(const QString& nome)
{
    // ".doc" only where the name lacks it ("fecha1.doc" was saved as "fecha1.doc.doc").
    const bool temDoc = nome.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive);
    // "relatorio" is saved as "relatorio.doc", while "X.DOC" is kept as it is.
    QSaveFile f(temDoc ? nome : nome + QStringLiteral(".doc"));
    const QByteArray rtf = TextoRtf(imptexto->toPlainText(), imptexto->font().pointSize());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size() || !f.commit()) {
        Dialogs::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(f.fileName(), f.errorString()));
        return false;
    }
    return true;
}

QByteArray TextoRtf(const QString& texto, int pontos)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
                     "\\uc1\\pard\\f0\\fs";
    // RTF font sizes are in half-points, so 10 points is written as \fs20.
    out += QByteArray::number(pontos * 2);
    out += ' ';
    // The text is handled one UTF-16 unit at a time. Newline becomes \par, tab becomes \tab,
    // backslash and braces are escaped, and printable ASCII is copied. Other control codes such as
    // \r are dropped.
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\n')
            out += "\\par\r\n";
        else if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u == '\t')
            out += "\\tab ";
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u < 0x20)
            continue;
        else if (const QByteArray b = PrintDevices::AnsiBytes(QString(c)); b.size() == 1 && b != "?")
            out += "\\'" + b.toHex();
        else
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    // This closes the last paragraph and then the document's group.
    out += "\\par\r\n}\r\n";
    return out;
}

QStringList TextoVisivel(const QStringList& linhas)
{
    // The lines as a printer prints them: control codes mean nothing on screen either.
    QStringList r;
    // The result has one line for each input line, in the same order.
    r.reserve(linhas.size());
    for (const QString& l : linhas)
        r << PrintDevices::PrintableText(l);
    return r;
}

void Visualiza(const QStringList& linhas, QWidget* parent, int pontos)
{
    if (PrintCapture* cap = PrintCapture::Active()) {
        PrintDevices::PrintJob job;
        job.kind = PrintDevices::PrintJob::Preview;
        job.text = TextoVisivel(linhas);
        cap->Record(job);
        // When a capture is active the job is always recorded, but the window opens only if the
        // capture sets showPreview.
        if (!cap->showPreview)
            return;
    }
    // With no parent given, the active modal window owns the preview, or else the active window.
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    TFormVisao f(parent);
    // A value of 0 or less keeps the FonteCupom size set by FormCreate.
    if (pontos > 0) {
        // A document with its own size (the reprint's Cupom.INI): "Imprimir" prints in it.
        QFont fonte = f.imptexto->font();
        fonte.setPointSize(pontos);
        f.imptexto->setFont(fonte);
        f.imptexto->document()->setDefaultFont(fonte);
    }
    // The lines are joined with '\n', which TextoRtf turns into paragraph breaks if the text is
    // saved.
    f.imptexto->setPlainText(TextoVisivel(linhas).join('\n'));
    Modal::Run(f);
}
