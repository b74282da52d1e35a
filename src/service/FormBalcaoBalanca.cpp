/*
 * Builds and drives the serial scale of the comandas page. MontaBalanca uses Panel7, Edit4, Edit17
 * and the timers, so they must exist before it runs. It creates the scale object, the enable
 * checkbox with its status label and the hidden set-up panel, then loads the saved choices and
 * starts Timer3. The checkbox and the panel's open, close and save steps all go through the
 * single-shot Timer4, whose handler closes the scale and reopens it from the lists. Timer3 asks
 * for a weight while Edit4 has focus, and each reading comes back through Leu to ACBrBAL1LePeso,
 * which writes it into Edit4.
 */
#include "service/FormBalcao.h"

#include "foundation/Config.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "service/Balanca.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The scale of the comandas page: the " Ativar Balança" box, the set-up panel
// with confBalanca.ini, and the weight reaching the quantity field.

const QString TFormBalcao::kArquivoBalanca = QStringLiteral("c:\\kestrom\\bares\\confBalanca.ini");

namespace {

// Follows the focus of the quantity field.
class FocoPeso : public QObject {
public:
    // Parented to the watched field, so it is deleted together with that field; the filter is
    // installed on that same field.
    FocoPeso(QObject* campo, std::function<void(bool)> muda) : QObject(campo), muda_(std::move(muda))
    {
        campo->installEventFilter(this);
    }

protected:
    // Reports focus entry and exit to the callback and passes every event on, so the field still
    // gets its own focus handling.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            muda_(true);
        else if (e->type() == QEvent::FocusOut)
            muda_(false);
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void(bool)> muda_;
};

// Makes a named combo with the given entries and selects escolha; when escolha is not among them,
// indexOf gives -1 and the combo starts with nothing selected.
QComboBox* Lista(const char* nome, const QStringList& entradas, const QString& escolha, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->addItems(entradas);
    c->setCurrentIndex(int(entradas.indexOf(escolha)));
    return c;
}

}  // namespace

void TFormBalcao::MontaBalanca()
{
    ACBrBAL1 = new BalancaSerial(this);
    ACBrBAL1->setObjectName(QStringLiteral("ACBrBAL1"));
    // Each reading the scale object emits is handled in ACBrBAL1LePeso.
    connect(ACBrBAL1, &BalancaSerial::Leu, this, &TFormBalcao::ACBrBAL1LePeso);

    // " Ativar Balança" under the entry fields, with what the scale last said.
    CheckBox1 = new QCheckBox(Panel7);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // NoFocus stops a click on the box from taking focus away from the entry fields. Losing focus
    // would send FocusOut to Edit4 and stop weights from reaching it.
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    Label79 = new QLabel(QStringLiteral(" Ativar Balança"), Panel7);
    Label79->setObjectName(QStringLiteral("Label79"));
    Label79->setBuddy(CheckBox1);
    LabelBalanca = new QLabel(Panel7);
    LabelBalanca->setObjectName(QStringLiteral("LabelBalanca"));
    // On the line of "Complemento R$": a line of its own left the comanda's items
    // less than four rows beside the add-on list at 768 pixels.
    if (linhaComplemento_) {
        // Inserted at positions 0 to 2, ahead of whatever that line already holds; the status
        // label gets stretch 1 and takes the spare width.
        linhaComplemento_->insertWidget(0, CheckBox1);
        linhaComplemento_->insertWidget(1, Label79);
        linhaComplemento_->insertWidget(2, LabelBalanca, 1);
    } else if (auto* esq = qobject_cast<QBoxLayout*>(Panel7->layout())) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(CheckBox1);
        linha->addWidget(Label79);
        linha->addWidget(LabelBalanca, 1);
        esq->addLayout(linha);
    }
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormBalcao::CheckBox1Click);

    // The set-up panel, over the screen while it is open.
    auto* painel = new QFrame(this);
    Panel4 = painel;
    Panel4->setObjectName(QStringLiteral("Panel4"));
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Raised);
    painel->setAutoFillBackground(true);
    auto* form = new QFormLayout(Panel4);
    // Entry order matters: LeConfBalanca and BitBtn7Click store each list by position, and
    // Timer4Timer turns the model index into a model through Balanca::ModeloDoIndice.
    cmbBalanca = Lista("cmbBalanca", Balanca::NomesModelos(), QStringLiteral("Toledo"), Panel4);
    QStringList portas;
    // Ports COM1 to COM8; the list is made editable so that another port can be typed.
    for (int i = 1; i <= 8; ++i)
        portas << QStringLiteral("COM%1").arg(i);
    cmbPortaSerial = Lista("cmbPortaSerial", portas, QStringLiteral("COM1"), Panel4);
    cmbPortaSerial->setEditable(true);
    cmbBaudRate = Lista("cmbBaudRate",
                        {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600"},
                        QStringLiteral("2400"), Panel4);
    cmbDataBits = Lista("cmbDataBits", {"5", "6", "7", "8"}, QStringLiteral("8"), Panel4);
    cmbParity = Lista("cmbParity", {"none", "odd", "even", "mark", "space"}, QStringLiteral("none"), Panel4);
    cmbStopBits = Lista("cmbStopBits", {"s1", "s1,5", "s2", ""}, QStringLiteral("s1"), Panel4);
    cmbHandShaking =
        Lista("cmbHandShaking", {"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"}, QStringLiteral("Nenhum"), Panel4);
    chbMonitorar = new QCheckBox(QStringLiteral("Monitorar Balança"), Panel4);
    chbMonitorar->setObjectName(QStringLiteral("chbMonitorar"));
    chbMonitorar->setChecked(true);
    BitBtn7 = new QPushButton(QStringLiteral("Gravar Configuração"), Panel4);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn7->setAutoDefault(false);
    form->addRow(QStringLiteral("Modelo"), cmbBalanca);
    form->addRow(QStringLiteral("Porta"), cmbPortaSerial);
    form->addRow(QStringLiteral("Baud Rate"), cmbBaudRate);
    form->addRow(QStringLiteral("Data Bits"), cmbDataBits);
    form->addRow(QStringLiteral("Parity"), cmbParity);
    form->addRow(QStringLiteral("Stop Bits"), cmbStopBits);
    form->addRow(QStringLiteral("HandShaking"), cmbHandShaking);
    // The panel could only be left by saving: "Fechar" drops what was changed.
    BitBtnFechaBalanca = new QPushButton(QStringLiteral("Fechar"), Panel4);
    BitBtnFechaBalanca->setObjectName(QStringLiteral("BitBtnFechaBalanca"));
    BitBtnFechaBalanca->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn7);
    botoes->addWidget(BitBtnFechaBalanca);
    form->addRow(chbMonitorar);
    form->addRow(botoes);
    // Stays hidden until ConfiguraBalanca1Click places and shows it.
    Panel4->hide();
    connect(BitBtn7, &QPushButton::clicked, this, &TFormBalcao::BitBtn7Click);
    connect(BitBtnFechaBalanca, &QPushButton::clicked, this, &TFormBalcao::FechaBalancaClick);

    // Entering and leaving Edit4 sets pesoNoCampo_, which both Timer3Timer and ACBrBAL1LePeso
    // check. Leaving Edit4 does not stop Timer3; the ticks just skip the read.
    new FocoPeso(Edit4, [this](bool dentro) {
        pesoNoCampo_ = dentro;
        // Entering the quantity field starts asking again.
        if (dentro)
            Timer3->start();
    });
    // The counter's quantity switches the polling on and off; a weight only ever
    // fills the comanda page's quantity.
    new FocoPeso(Edit17, [this](bool dentro) {
        // Leaving Edit17 stops Timer3 altogether; it runs again only when Edit4 or Edit17 next
        // gains focus.
        if (dentro)
            Timer3->start();
        else
            Timer3->stop();
    });
    // Runs after all seven lists exist, since LeConfBalanca sets an index on each of them.
    LeConfBalanca();
    Timer3->start();
}

void TFormBalcao::LeConfBalanca()
{
    const QList<QComboBox*> listas{cmbBalanca, cmbPortaSerial, cmbBaudRate, cmbDataBits,
                                   cmbParity,  cmbStopBits,    cmbHandShaking};
    const QStringList linhas = LeConfigLinhas(kArquivoBalanca);
    for (int i = 0; i < listas.size(); ++i) {
        const std::optional<int> v = i < linhas.size() ? Inteiro(linhas[i]) : std::nullopt;
        if (!v)
            return;
        listas[i]->setCurrentIndex(*v >= 0 && *v < listas[i]->count() ? *v : -1);
    }
}

// ---- Switching the scale --------------------------------------------------------------

void TFormBalcao::CheckBox1Click()
{
    // Defers the work to Timer4Timer, so the click returns before the port is closed and reopened.
    Timer4->setSingleShot(true);
    Timer4->start();
}

void TFormBalcao::Timer4Timer()
{
    Timer4->stop();
    if (!CheckBox1->isChecked()) {
        ACBrBAL1->Desativar();
        LabelBalanca->clear();
        return;
    }
    // Closes the scale first, so that reactivation always starts from a closed port with the
    // current lists.
    ACBrBAL1->Desativar();
    // Baud rate and data bits come from the entry text, not the index; an empty selection fails
    // toInt and is reported instead of opening the port.
    bool baudOk = false, bitsOk = false;
    const int baud = cmbBaudRate->currentText().toInt(&baudOk);
    const int bits = cmbDataBits->currentText().toInt(&bitsOk);
    QString erro;
    // An unreadable speed or bit count is reported ahead of a missing model; index 0 of the model
    // list counts as no model chosen.
    if (!baudOk || !bitsOk)
        erro = QStringLiteral("Configuração da balança incompleta: escolha a velocidade e os bits de dados.");
    else if (cmbBalanca->currentIndex() <= 0)
        erro = QStringLiteral("Nenhum modelo de balança foi escolhido.");
    if (erro.isEmpty()) {
        ACBrBAL1->modelo = Balanca::ModeloDoIndice(cmbBalanca->currentIndex());
        ACBrBAL1->dataBits = bits;
        ACBrBAL1->baud = baud;
        ACBrBAL1->porta = cmbPortaSerial->currentText();
        // On failure Ativar fills erro, which then goes to the same error dialog as the validation
        // messages.
        if (ACBrBAL1->Ativar(&erro)) {
            LabelBalanca->setText(QStringLiteral("Balança ativa na porta ") + ACBrBAL1->porta.trimmed());
            return;
        }
    }
    // Reached on any validation or activation error: the label shows the switched-off state, while
    // the checkbox stays as the operator left it.
    LabelBalanca->setText(Balanca::TextoEstado({Balanca::Estado::Desligada, {}, {}}));
    Dialogs::Error(erro);
}

// ---- Reading a weight --------------------------------------------------------------------

void TFormBalcao::Timer3Timer()
{
    // With Edit1 blank the tick does nothing and the timer keeps running, so polling resumes by
    // itself once Edit1 is filled.
    if (Edit1->text().trimmed().isEmpty())
        return;
    // Stopping before the read and starting after it makes the next interval count from the moment
    // the read returns.
    Timer3->stop();
    if (pesoNoCampo_ && CheckBox1->isChecked()) {
        // Asks only while Edit4 has focus and the scale is enabled.
        ACBrBAL1->LePeso(500);
        ACBrBAL1->MonitorarBalanca = true;
    }
    Timer3->start();
}

void TFormBalcao::ACBrBAL1LePeso(const LeituraBalanca& leitura)
{
    if (leitura.estado != Balanca::Estado::Peso) {
        // Silence, garbage or a moving plate: the field keeps its quantity.
        LabelBalanca->setText(Balanca::TextoEstado(leitura));
        return;
    }
    // The label shows every weight to three decimals, even when Edit4 does not have focus.
    LabelBalanca->setText(QStringLiteral("Balança: ") + PtBr::FormatFloat(u"0.000", leitura.peso) + QStringLiteral(" kg"));
    // A weight is for the item being entered, never over a quantity typed for another.
    if (!pesoNoCampo_)
        return;
    // A zero or negative weight is written as 0. A positive one gets at least one integer digit
    // and three decimals, so 1.5 becomes 1.500.
    Edit4->setText(leitura.peso > Decimal() ? PtBr::FormatFloat(u"######0.000", leitura.peso)
                                            : QStringLiteral("0"));
}

// ---- The set-up panel ---------------------------------------------------------------------

void TFormBalcao::ConfiguraBalanca1Click()
{
    // The scale stays closed while its settings are edited.
    ACBrBAL1->Desativar();
    Panel4->adjustSize();
    ColocaPainel(Panel4, 2, Panel9);
    Panel4->show();
    Panel4->raise();
    cmbBalanca->setFocus();
    // Reloading from the file first discards unsaved edits from an earlier opening. The snapshot
    // then holds eight entries, the seven list texts and S or N for chbMonitorar, which
    // FechaBalancaClick restores.
    LeConfBalanca();
    balancaAberta_.clear();
    for (QComboBox* c : {cmbBalanca, cmbPortaSerial, cmbBaudRate, cmbDataBits, cmbParity, cmbStopBits, cmbHandShaking})
        balancaAberta_ << c->currentText();
    balancaAberta_ << (chbMonitorar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Timer4 then reapplies CheckBox1 with the lists just read, so a checked scale is reopened
    // while the panel is on screen.
    Timer4->setSingleShot(true);
    Timer4->start();
}

void TFormBalcao::FechaBalancaClick()
{
    // The lists show the choices they had when the panel opened, and those drive
    // the scale once more.
    const QList<QComboBox*> listas{cmbBalanca, cmbPortaSerial, cmbBaudRate, cmbDataBits,
                                   cmbParity, cmbStopBits, cmbHandShaking};
    // Restores only a complete snapshot of seven texts plus the monitor flag. A text no longer in
    // its list is put back as typed text in the editable port list and ignored in the others.
    if (balancaAberta_.size() == listas.size() + 1) {
        for (int i = 0; i < listas.size(); ++i) {
            const int k = listas[i]->findText(balancaAberta_[i]);
            if (k >= 0)
                listas[i]->setCurrentIndex(k);
            else if (listas[i]->isEditable())
                listas[i]->setEditText(balancaAberta_[i]);
        }
        chbMonitorar->setChecked(balancaAberta_.last() == QLatin1String("S"));
    }
    Panel4->hide();
    Timer4->setSingleShot(true);
    Timer4->start();
}

// Writes seven lines, one index per list, in the order LeConfBalanca reads them. The port is
// matched without regard to case after trimming, so a typed "com3 " stores 2. chbMonitorar is not
// written to the file; it only sets MonitorarBalanca.
void TFormBalcao::BitBtn7Click()
{
    // A typed port that is not one of the list's entries is stored as -1.
    const QStringList linhas{
        QString::number(cmbBalanca->currentIndex()),
        QString::number(cmbPortaSerial->findText(cmbPortaSerial->currentText().trimmed(), Qt::MatchFixedString)),
        QString::number(cmbBaudRate->currentIndex()),
        QString::number(cmbDataBits->currentIndex()),
        QString::number(cmbParity->currentIndex()),
        QString::number(cmbStopBits->currentIndex()),
        QString::number(cmbHandShaking->currentIndex())};
    GravaConfig(kArquivoBalanca, linhas);
    // Reading the file back makes the lists show exactly what was stored; for example, a port
    // stored as -1 comes back with no selection.
    LeConfBalanca();
    ACBrBAL1->MonitorarBalanca = chbMonitorar->isChecked();
    Panel4->hide();
    // The saved choices drive the scale from now on.
    Timer4->setSingleShot(true);
    Timer4->start();
}
