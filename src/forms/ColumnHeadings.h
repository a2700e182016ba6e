#pragma once

#include <QList>
#include <QRect>

class QLabel;
class QWidget;

namespace vz::forms {

// The captions of a window that stand right over a box head its column: a heading row over rows
// of boxes, or a caption over a single box. Taken before the boxes are widened, they are placed
// over their columns again afterwards: a heading as wide as its column spans it still, a centred
// one keeps its centre over it, another keeps its place from the column's edge it is aligned to.
class ColumnHeadings {
public:
    explicit ColumnHeadings(QWidget* window);

    void keepOverColumns() const;

private:
    struct Heading {
        QLabel* label;
        QWidget* column;
        QRect labelAt; // in the window's coordinates, as taken
        QRect columnAt;
    };

    QWidget* m_window;
    QList<Heading> m_headings;
};

} // namespace vz::forms
