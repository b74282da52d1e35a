#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

// The print set-up ("Setup da na comanda"): the only writer of setup.INI,
// portas.INI, fonte.INI and junta.INI. Nothing is written unless "Confirmar".
class TFormSetCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetCom(QWidget* parent = nullptr);

    // Taxas e serviços
    QLineEdit* Edit6;   // caption of the service charge
    QLineEdit* Edit1;   // service charge in percent
    QLineEdit* Edit25;  // caption of the couvert
    QLineEdit* Edit2;   // couvert per person
    // Conferência
    QLineEdit* Edit3;       // print the pre-bill S/N
    QComboBox* ComboBox1;   // pre-bill destination
    // Kitchen printers 1 to 4
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox5;
    QComboBox* ComboBox6;
    // Ports used with "Informa porta": pre-bill, payment, kitchen 1 to 4
    QLineEdit* Edit19;
    QLineEdit* Edit20;
    QLineEdit* Edit22;
    QLineEdit* Edit23;
    QLineEdit* Edit26;
    QLineEdit* Edit27;
    QLineEdit* Edit13;  // print kitchen orders S/N
    QLineEdit* Edit14;  // send each item automatically S/N
    // Cupom / pagamento
    QLineEdit* Edit4;      // print the payment receipt S/N
    QComboBox* ComboBox8;  // pitch command 0 to 3
    QLineEdit* Edit9;      // feed lines
    QComboBox* ComboBox4;  // payment destination
    QComboBox* ComboBox7;  // font size of receipts
    QComboBox* ComboBox9;  // font size of kitchen tickets
    QLineEdit* Edit8;      // closing message, first line
    QLineEdit* Edit10;     // closing message, second line
    QLineEdit* Edit16;     // drawer command enabled
    QLineEdit* Edit18;     // "Bloqueia " delivery functions
    QLineEdit* Edit24;     // "Força pular linha"
    QPushButton* BitBtn1;  // "Confirmar"
    // Kept without being shown
    QLineEdit* Edit5;   // setup.INI line 7
    QLineEdit* Edit17;  // drawer command text, line 17
    QLineEdit* Edit21;  // junta.INI
    QTimer* Timer1;

    // The destination boxes and the port field of the same printer.
    QList<QPair<QComboBox*, QLineEdit*>> Portas() const;
    // The S/N fields checked when they are left (Edit16 and Edit24 are taken as typed).
    QList<QLineEdit*> CamposSimNao() const;
    // The S/N fields on show, with their captions.
    QList<QPair<QLineEdit*, QString>> SimNaoVisiveis() const;

public slots:
    void FormCreate();
    void BitBtn1Click();
    void Timer1Timer();
    // Field checks run when a field is left (also by Enter and by clicking Confirmar):
    // an empty fee or cover charge is 0; a text that is no number is the field rule's.
    void Edit1Exit();
    void Edit2Exit();
    void SimNaoExit(QLineEdit* campo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QWidget*> enter_;  // Enter moves from key to value
};

// The refusal of setup.INI's lines (in file order) whose service fee or couvert
// per person lies outside its range, naming its caption; empty when they fit
// (an empty figure is 0).
QString ConfereSetup(const QStringList& linhas);
// Writes setup.INI after ConfereSetup: false with the refusal or the file's write
// error in *erro, nothing written on a refusal.
bool GravaSetup(const QStringList& linhas, QString* erro);

// The font sizes offered by the set-up.
QStringList TamanhosFonte();
