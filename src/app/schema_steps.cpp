#include "app/schema_steps.h"

#include "app/schema_step_builders.h"

namespace
{
std::vector<TSchemaVersionStep> BuildSteps()
{
  std::vector<TSchemaVersionStep> steps;
  SchemaStepBuilders::AddSteps1(steps);
  SchemaStepBuilders::AddSteps2(steps);
  SchemaStepBuilders::AddSteps3(steps);
  SchemaStepBuilders::AddSteps4(steps);
  SchemaStepBuilders::AddSteps5(steps);
  return steps;
}
} // namespace

const std::vector<TSchemaVersionStep> &SchemaVersionSteps()
{
  static const std::vector<TSchemaVersionStep> steps = BuildSteps();
  return steps;
}

double LatestSchemaVersion()
{
  return SchemaVersionSteps().back().Version();
}
