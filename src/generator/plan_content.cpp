/*
 * Checks the shape of template content as it is read and stops at the first fault with a
 * GenerationError that says which element of which pool is wrong. take_apart looks only at the
 * arrays, so the type of each value is checked later, in part_text.
 */
#include "generator/plan_content.hpp"

#include "generator/errors.hpp"

namespace kvilo {

namespace {

constexpr std::string_view MALFORMED = "Невалидно съдържание: ";

// Messages count from 1: position 0 reads "1".
std::string ordinal(std::size_t position) {
    return std::to_string(position + 1);
}

}  // namespace

std::vector<std::size_t> take_apart(const Json& pool, const std::string& place, std::size_t arity,
                                    std::string_view shape) {
    std::vector<std::size_t> positions;
    positions.reserve(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Json& element = pool[i];
        // The size alone is not enough: an object with two keys also has size 2.
        if (!element.is_array() || element.size() != arity) {
            throw GenerationError(std::string(MALFORMED) + "елемент " + ordinal(i) + " на " +
                                  place + " трябва да е списък от " + std::to_string(arity) +
                                  " стойности " + std::string(shape) + ".");
        }
        positions.push_back(i);
    }
    return positions;
}

const std::string& element_text(const Json& value, const ContentPlace& place) {
    if (!value.is_string()) {
        throw GenerationError(std::string(MALFORMED) + "елемент " + ordinal(place.element) +
                              " на " + place.pool + " трябва да е текст.");
    }
    // The reference points into `value`, which must outlive it.
    return value.get_ref<const std::string&>();
}

const std::string& part_text(const Json& element, std::size_t index, const ContentPlace& place) {
    // Indexing a const array checks no range, so `index` must be below the arity given to
    // take_apart.
    const Json& value = element[index];
    if (!value.is_string()) {
        throw GenerationError(std::string(MALFORMED) + "стойност " + ordinal(index) +
                              " на елемент " + ordinal(place.element) + " от " + place.pool +
                              " трябва да е текст.");
    }
    return value.get_ref<const std::string&>();
}

}  // namespace kvilo
