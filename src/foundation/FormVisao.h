#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QTextEdit;
class QToolButton;

// The text preview ("Visualizador Kestrom"): a read-only text with a printer
// list, "Imprimir" and "Salvar". The caller copies its text into imptexto.
class TFormVisao : public QDialog {
    Q_OBJECT
public:
    explicit TFormVisao(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "Sair"
    QComboBox* ComboBox1;       // installed printers
    QToolButton* SpeedButton2;  // "Imprimir"
    QToolButton* SpeedButton3;  // "Salvar"
    QTextEdit* imptexto;

    // Asks the name to save under (empty: cancelled). The save dialog, unless replaced.
    std::function<QString()> SaveDialog1;

    // Writes the text in rich-text form to nome + ".doc"; false after telling the user.
    bool SalvaComo(const QString& nome);

public slots:
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
};

// The lines as the preview shows them: without the printers' control codes.
QStringList TextoVisivel(const QStringList& linhas);
// Shows the lines in the preview until it is closed; with `pontos` above 0 in
// that font size instead of the preview's own.
void Visualiza(const QStringList& linhas, QWidget* parent = nullptr, int pontos = 0);

// The text as a rich-text (RTF) file in a fixed-pitch font of that size.
QByteArray TextoRtf(const QString& texto, int pontos);
