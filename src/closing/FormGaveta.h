#pragma once
#include "closing/Gaveta.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The cash drawer window: model, port and command of this terminal's drawer,
// remembered in c:\kestrom\gaveta.INI, and a button that opens the drawer.
class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    static QString ArquivoConfig();  // "c:\kestrom\gaveta.INI"

    QComboBox* cbxModelo;    // "&Modelo Gaveta"
    QComboBox* cbxPorta;     // "&Porta"
    QLineEdit* Edit2;        // the port applied to the drawer (hidden)
    QComboBox* ComboBox1;    // "Strings de Comandos"
    QPushButton* btAbrir;    // "&Abrir"
    QPushButton* BitBtn1;    // "Retornar"
    TGaveta ACBrGAV1;

public slots:
    void FormCreate();
    void cbxModeloChange();
    void cbxPortaChange();
    void cbxPortaExit();
    void btAbrirClick();
    void BitBtn1Click();
    void FormClose();

public:
    void done(int r) override;

private:
    bool fechado_ = false;
};
