// What check.mjs and check-phone.mjs expect of what they see: each throws, with a message saying
// what was seen and what was wanted, where it does not hold.

export function expect(condition, message) {
    if (!condition)
        throw new Error(message);
}

// Equal as their JSON texts are, as both show them.
export function expectEqual(actual, expected, what) {
    expect(JSON.stringify(actual) === JSON.stringify(expected),
           `${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}
