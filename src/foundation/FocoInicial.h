#pragma once
class QWidget;

// A selection window opens on its first field. Its buttons are made before its
// fields, so Qt would give the first focus to "Imprimir": keys typed as the window
// opens would be lost and Enter would print with empty fields. A focus the window
// set itself on a field is kept.
void FocoNoPrimeiroCampo(QWidget& janela);
