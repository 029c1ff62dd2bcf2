/*
 * Tests name_column, which picks the column of names out of a table and returns it with one name
 * per line.
 */
#include "template/name_column.hpp"

#include <gtest/gtest.h>

namespace kvilo {
namespace {

TEST(NameColumn, TakesTheNamesOfATable) {
    struct Case {
        const char* what;
        const char* table;
        const char* names;
    };
    // A heading with "име" in any case marks the column and is left out. Without one, the first
    // column that is not just numbers is taken, or the first column if all are numbers. Semicolons
    // win over commas as separators, so "Петров, Иван" stays whole, and a doubled quote inside
    // quotes stands for one.
    for (const Case& c : {
             Case{"a gradebook's export",
                  "№;Име и фамилия;Бележка\n1;Иван Петров;отличен\n2;Мария;", "Иван Петров\nМария"},
             Case{"the heading in capitals, last", "Клас,Бележка,ИМЕ\n2а,,Иван\n2а,5,Мария\n",
                  "Иван\nМария\n"},
             Case{"numbers first, no heading", "1\tИван\n2\tМария", "Иван\nМария"},
             Case{"a number column with gaps", ";Иван\n12;Мария", "Иван\nМария"},
             Case{"names first", "Иван Петров,3,а\nМария,3,б", "Иван Петров\nМария"},
             Case{"quotes around separators", "\"Петров; Иван\";3\n\"Мария \"\"Мими\"\"\";3\n",
                  "Петров; Иван\nМария \"Мими\"\n"},
             Case{"a comma inside a name, semicolons between", "№;Име\n1;Петров, Иван",
                  "Петров, Иван"},
             Case{"a plain list", "Иван\nМария", "Иван\nМария"},
             Case{"only numbers", "1;2\n3;4", "1\n3"},
             Case{"empty", "", ""},
         }) {
        EXPECT_EQ(name_column(c.table), c.names) << c.what;
    }
}

}  // namespace
}  // namespace kvilo
