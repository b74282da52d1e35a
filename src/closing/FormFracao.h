#pragma once
#include "foundation/ProductCode.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// Fractions dialog: up to four flavour codes. Confirming hands back the combined
// code in CodigoEscolhido and the display line (with CR LF) in DescricaoEscolhida;
// the close box cancels and empties both.
class TFormFracao : public QDialog {
    Q_OBJECT
public:
    explicit TFormFracao(QWidget* parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QLabel *Label3, *Label5, *Label7, *Label9;
    QToolButton *SpeedButton26, *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "Retornar/Confirmar"

    void reject() override;

public slots:
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void SpeedButton26Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();  // rebuilds the display line
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QList<QLineEdit*> campos_;
    QList<QLabel*> nomes_;
    QStringList Codigos() const;
    QStringList Nomes() const;
    void SaiCampo(int n);
    void Pesquisa(int n);
};
