#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The QR code sheet of a table: saves the network values and previews the sheet.
class TFormCardQrCode : public QDialog {
    Q_OBJECT
public:
    explicit TFormCardQrCode(QWidget* parent = nullptr);

    QLineEdit* Edit1;  // "IP do Servidor"
    QLineEdit* Edit2;  // "Rede WIFI"
    QLineEdit* Edit3;  // "Senha WIFI"
    QLineEdit* Edit4;  // "Mesa"
    QPushButton* BitBtn1;  // "Gerar QrCode"
    QPushButton* BitBtn2;  // "Retornar"

public slots:
    void BitBtn1Click();
};
