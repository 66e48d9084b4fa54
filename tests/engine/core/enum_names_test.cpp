/*
 * Checks that an enumeration and its names come from one list and convert both ways: parsing an
 * unknown name gives nullopt, while naming an unknown value throws.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

namespace listed {

// Written as a key enumeration is: several lines, spaces anywhere.
ENGINE_NAMED_ENUM(Fruit, Apple, Pear, Plum)

}  // namespace listed

namespace {

using listed::Fruit;

TEST(EnumNames, OneListMakesTheValuesAndTheirNames) {
  EXPECT_EQ(engine::EnumCount<Fruit>(), 3u);
  const std::pair<Fruit, const char*> table[] = {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}};
  for (const auto& [value, name] : table) {
    EXPECT_EQ(engine::EnumName(value), name);
    EXPECT_EQ(engine::ParseEnum<Fruit>(name), value);
  }
  EXPECT_EQ(engine::ParseEnum<Fruit>("plum"), std::nullopt) << "names match exactly";
  EXPECT_EQ(engine::ParseEnum<Fruit>(""), std::nullopt);
}

TEST(EnumNames, AValueWithoutANameIsAnError) {
  // With three names the valid values are 0 to 2, so 3 is the first past the end and -1 the first
  // before it.
  EXPECT_THROW(engine::EnumName(static_cast<Fruit>(3)), std::out_of_range);
  EXPECT_THROW(engine::EnumName(static_cast<Fruit>(-1)), std::out_of_range);
}

}  // namespace
