#pragma once

#include <QWidget>

class QBoxLayout;

namespace kvilo {

class PoolEditor;

// The letters of the current missing-letter word as buttons: clicking one makes it the letter
// the pupil fills in. The button of the letter left out now is down.
class OrthoLetters : public QWidget {
    Q_OBJECT

  public:
    OrthoLetters(PoolEditor& pool, QWidget* parent = nullptr);

  private:
    void show_current_word();
    void choose(int row, std::size_t position);

    PoolEditor& pool;
    QWidget* letters;
    QBoxLayout* letter_row;
};

}  // namespace kvilo
