#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include "support/test_env.h"

namespace smoke_test
{

TEST(TestEnvironment, ProcessHasItsOwnHome)
{
  EXPECT_TRUE(QDir::homePath().startsWith(VinterTestProcessDir()));
  EXPECT_TRUE(QStandardPaths::isTestModeEnabled());
}

} // namespace smoke_test
