#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pages/text_fit.hpp"
#include "worksheet/class_set.hpp"
#include "worksheet/class_set_pdf.hpp"

namespace kvilo {

// What the parts of a class set report, named for the teacher: a place that does not fit in one
// variant names its pupil and the page as that pupil's footer shows it ("Вариант 3 — Иван Петров:
// Стр. 4 („…“, Ниво 1 (по-лесно)): …", "Вариант 3 — Иван Петров, ключ: …"); one that comes back
// in several is said once with their number ("Стр. 4 (…): … (в 60 варианта)"). The teacher's
// pages are numbered across the whole set, so a place on them is said once without its page
// number: its subtitle names it ("„Решение: …“, Ниво 2 (по-трудно): … (в ключовете на 60
// варианта)").
class SetWarnings {
  public:
    explicit SetWarnings(ClassSet set) : set_(std::move(set)) {}

    void add(const SetPart& part, const FitWarnings& warnings);
    // In the order first reported.
    FitWarnings lines() const;

  private:
    struct Place {
        std::string named;   // with its pupil, when it holds for one
        std::string shared;  // without, when it holds for several
        bool teacher;
        std::set<int> variants;
    };

    // Its own copy: a set of at most 60 names, and no caller need keep its own alive.
    ClassSet set_;
    std::vector<Place> places_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace kvilo
