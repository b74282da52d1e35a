/*
 * Edits the menu's three on/off options and the company logo. At construction the option word is
 * read with Cardapio::LeOpcoes and checked with TemAcesso against 1, 2 and 4, one value per
 * checkbox. Confirmar packs the checkboxes back with Cardapio::Opcoes and writes them, closing
 * only if the write succeeds. The logo button lets the user pick an image, stores it with
 * Cardapio::GravaImagem at kTamanhoLogo, and then reloads the label.
 */
#include "foundation/FormCardConfig.h"

#include "foundation/Cardapio.h"
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"
#include "foundation/TelaProdutos.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TFormCardConfig::TFormCardConfig(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuracao do Cardápio"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TelaProdutos::Titulo(QStringLiteral("Configura Cardápio Eletrônico"), this));
    Image1 = new QLabel(this);
    // The label has a fixed logo size and scaled contents, so any image fills the same box.
    Image1->setFixedSize(Cardapio::kTamanhoLogo);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    lay->addWidget(Image1);
    BitBtn1 = new QPushButton(QStringLiteral("&Alterar Imagem"), this);
    lay->addWidget(BitBtn1);
    lay->addWidget(new QLabel(QStringLiteral("Selecione uma imagem para o LogoMarca da Empresa"), this));
    lay->addWidget(new QLabel(QStringLiteral("Pode ser imagem tipo JPG, BMP ou PNG  (tamanho  430 x 119 Pixels)"), this));
    CheckBox1 = new QCheckBox(QStringLiteral("Usar Cardapio para Fazer Pedido"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Mostrar Consumo no Cardapio"), this);
    CheckBox3 = new QCheckBox(QStringLiteral(" Lançar direto no ombrix "), this);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        lay->addWidget(c);
    auto* botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Sair"), this);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    lay->addLayout(botoes);
    // None of the buttons is auto-default, so Enter does not click a focused button.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormCardConfig::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCardConfig::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // The consumption option only means something while the menu takes orders.
    connect(CheckBox1, &QCheckBox::toggled, this, &TFormCardConfig::Timer1Timer);

    MostraLogo();
    try {
        const int opcoes = Cardapio::LeOpcoes(*Logon);
        // A read error shows the error and leaves all three options unchecked, and the dialog
        // still opens.
        CheckBox1->setChecked(TemAcesso(opcoes, 1) == QLatin1String("S"));
        CheckBox2->setChecked(TemAcesso(opcoes, 2) == QLatin1String("S"));
        CheckBox3->setChecked(TemAcesso(opcoes, 4) == QLatin1String("S"));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // toggled fires only when setChecked changes the state, so this call is needed to hide
    // CheckBox2 when the option is read as off.
    Timer1Timer();
}

// While hidden, CheckBox2 keeps its checked state, and Confirmar still saves it.
void TFormCardConfig::Timer1Timer() { CheckBox2->setVisible(CheckBox1->isChecked()); }

void TFormCardConfig::MostraLogo()
{
    const QImage img = Cardapio::LeImagem(Cardapio::ArquivoLogo());
    // A missing or unreadable logo clears the label instead of keeping an old picture.
    if (img.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(img));
}

void TFormCardConfig::BitBtn1Click()
{
    const auto escolhida =
        Cardapio::EscolheImagem(this, QStringLiteral("Selecione uma imagem para o LogoMarca da Empresa"));
    // Cancelling the picker changes nothing.
    if (!escolhida)
        return;
    QString erro;
    // On failure the error is shown, and the logo is reloaded anyway so the label matches the
    // file.
    if (!Cardapio::GravaImagem(*escolhida, Cardapio::ArquivoLogo(), Cardapio::kTamanhoLogo, &erro))
        Dialogs::Error(erro);
    MostraLogo();
}

void TFormCardConfig::BitBtn2Click()
{
    try {
        Cardapio::GravaOpcoes(*Logon, Cardapio::Opcoes(CheckBox1->isChecked(), CheckBox2->isChecked(),
                                                       CheckBox3->isChecked()));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        // A failed write keeps the dialog open with the choices as they are.
        return;
    }
    accept();
}
