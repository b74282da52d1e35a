#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Whether this terminal requires the pre-bill before a comanda is paid (fechasim.INI).
inline const QString kArquivoFechasim = QStringLiteral("c:\\kestrom\\bares\\fechasim.INI");

// True when the file is missing or its line 0, trimmed, is "S".
bool PreContaObrigatoria();
// Writes "N" when the typed text, trimmed, is "N", else "S"; answers what was written.
QString GravaFechasim(const QString& digitado);

// "Força fechamento": edits the pre-bill requirement.
class TFormFechasim : public QDialog {
    Q_OBJECT
public:
    explicit TFormFechasim(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // "Forçar imprimir"  S/N
    QPushButton* BitBtn1;   // "Confirmar"

public slots:
    void BitBtn1Click();
};
