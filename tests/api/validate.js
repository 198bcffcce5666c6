// SPDX-License-Identifier: MIT
// Validates an OpenAPI description with swagger-parser, which dereferences it and checks it
// against the schema of its version. Usage: node validate.js FILE
const SwaggerParser = require('@apidevtools/swagger-parser');

SwaggerParser.validate(process.argv[2])
  .then(() => console.log(`${process.argv[2]}: valid`))
  .catch((e) => {
    console.error(e.message);
    process.exit(1);
  });
