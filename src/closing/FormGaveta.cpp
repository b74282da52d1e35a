/*
 * Lets the operator pick the cash drawer's model, port and command string, applies each choice to
 * the ACBrGAV1 drawer object and opens the drawer on demand. FormCreate, run from the constructor,
 * loads the saved choices into the boxes and the hidden Edit2, then pushes model and port into the
 * drawer. The port always reaches the drawer from Edit2, which cbxPortaExit fills from the port
 * box. Every close goes through done, which saves the choices and deactivates the drawer once.
 */
#include "closing/FormGaveta.h"

#include "closing/Campos.h"
#include "foundation/Config.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString TForm1::ArquivoConfig() { return QStringLiteral("c:\\kestrom\\gaveta.INI"); }

TForm1::TForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Abrir Gaveta"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbxModelo = new QComboBox(this);
    cbxModelo->addItems(ModelosGaveta());
    cbxPorta = new QComboBox(this);
    cbxPorta->setEditable(true);
    cbxPorta->addItems(PortasGaveta());
    Edit2 = new QLineEdit(this);
    Edit2->setVisible(false);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->addItems(ComandosGaveta());
    form->addRow(QStringLiteral("&Modelo Gaveta"), cbxModelo);
    form->addRow(QStringLiteral("&Porta"), cbxPorta);
    form->addRow(QStringLiteral("Strings de Comandos"), ComboBox1);
    lay->addLayout(form);
    auto* botoes = new QHBoxLayout;
    btAbrir = new QPushButton(QStringLiteral("&Abrir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    botoes->addWidget(btAbrir);
    botoes->addWidget(BitBtn1);
    lay->addLayout(botoes);

    FormCreate();

    connect(cbxModelo, &QComboBox::activated, this, &TForm1::cbxModeloChange);
    // A port picked from the list, or typed and left, is applied at once: the
    // drawer then opens on the port the box shows.
    connect(cbxPorta, &QComboBox::activated, this, [this] {
        cbxPortaExit();
        cbxPortaChange();
    });
    AoSair(cbxPorta, this, [this] {
        cbxPortaExit();
        cbxPortaChange();
    });
    connect(btAbrir, &QPushButton::clicked, this, &TForm1::btAbrirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

void TForm1::FormCreate()
{
    // These presets stand when the file is absent or an entry falls outside its box's range, as a
    // read of -1 does.
    cbxModelo->setCurrentIndex(int(ModeloGaveta::SerialGerbo));
    // Until a port is saved the drawer is looked for on the first serial port.
    Edit2->setText(PortasGaveta().first());
    const QString arq = ArquivoConfig();
    if (ExisteConfig(arq)) {
        // The file is read by position: 0 is the model index, 3 the port text and 4 the command
        // index, matching the order FormClose writes; positions 1, 2 and 5 are written but not
        // read back.
        const int modelo = LeConfigInteiro(arq, 0, -1);
        if (modelo >= 0 && modelo < cbxModelo->count())
            cbxModelo->setCurrentIndex(modelo);
        const QString porta = LeConfig(arq, 3).trimmed();
        if (!porta.isEmpty())
            Edit2->setText(porta);
        const int comando = LeConfigInteiro(arq, 4, -1);
        if (comando >= 0 && comando < ComboBox1->count())
            ComboBox1->setCurrentIndex(comando);
    }
    // Model before port, because cbxPortaChange skips the fiscal-printer model; the last line then
    // replaces any port cbxModeloChange showed with the one actually applied.
    cbxModeloChange();
    cbxPortaChange();
    cbxPorta->setCurrentText(Edit2->text());
}

void TForm1::cbxModeloChange()
{
    ACBrGAV1.Desativar();
    ACBrGAV1.SetModelo(cbxModelo->currentIndex());
    // The box is reset from the model the drawer reports, so the box and the drawer cannot show
    // different models.
    cbxModelo->setCurrentIndex(int(ACBrGAV1.Modelo()));
    if (!ACBrGAV1.Porta.isEmpty())
        cbxPorta->setCurrentText(ACBrGAV1.Porta);
}

void TForm1::cbxPortaChange()
{
    // The drawer of a fiscal printer takes no port.
    if (ACBrGAV1.Modelo() == ModeloGaveta::ImpressoraECF)
        return;
    ACBrGAV1.Desativar();
    ACBrGAV1.Porta = Edit2->text();
}

void TForm1::cbxPortaExit() { Edit2->setText(cbxPorta->currentText().trimmed()); }

void TForm1::btAbrirClick()
{
    // Disabled while AbreGaveta runs so a second click cannot start another open; it is re-enabled
    // whether the open succeeds or fails.
    btAbrir->setEnabled(false);
    ACBrGAV1.StrComando = ComboBox1->currentText();
    QString erro;
    if (!ACBrGAV1.AbreGaveta(&erro))
        Dialogs::Error(erro, QStringLiteral("Abrir Gaveta"));
    btAbrir->setEnabled(true);
}

void TForm1::BitBtn1Click() { reject(); }

void TForm1::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TForm1::FormClose()
{
    // done and the FormClose slot can both reach here; the flag keeps the file written and the
    // drawer deactivated only once.
    if (fechado_)
        return;
    fechado_ = true;
    // Losing these choices only costs choosing them again: errors are not shown.
    GravaConfig(ArquivoConfig(),
                {QString::number(cbxModelo->currentIndex()), QString::number(cbxPorta->findText(cbxPorta->currentText())),
                 cbxModelo->currentText(), Edit2->text(),
                 QString::number(ComboBox1->findText(ComboBox1->currentText())), ComboBox1->currentText()});
    ACBrGAV1.Desativar();
}
