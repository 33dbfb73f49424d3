// First names that tell which characters a visitor may wear. Lower case, letters a to z.

const words = (text: string) => new Set(text.trim().split(/\s+/));

export const womanNames: ReadonlySet<string> = words(`
  aaliyah abigail ada adele adriana agnes aisha alana alexa alexandra alice alicia alina alison alyssa amanda
  amber amelia amina amy ana anastasia andrea angela angelina anita ann anna annabel anne annie april aria
  ariana ariel ashley astrid aubrey audrey aurora ava avery barbara beatrice bella beth bethany bianca bonnie
  brenda brianna bridget brittany brooke camila camille candice cara carla carmen carol caroline carrie
  cassandra catherine cecilia celeste celia charlotte chelsea chloe christina christine claire clara claudia
  cleo colleen cora courtney crystal cynthia daisy dana daniela danielle daphne deborah delia demi denise
  destiny diana diane dina dolores donna dora dorothy eden edith eileen elaine eleanor elena eliana elisa
  elise eliza elizabeth ella ellen ellie eloise elsa emilia emily emma erica erin esme esther eva evelyn evie
  faith fatima felicity fiona flora florence frances freya gabriela gabrielle gemma georgia gina giselle grace
  gwen hailey haley hana hannah harriet hazel heather heidi helen helena hilary holly hope imani imogen ines
  ingrid irene iris isabel isabella isla ivy jacqueline jade jana jane janet janice jasmine jenna jennifer
  jenny jessica jill joan joanna jocelyn josephine joy joyce judith judy julia julie juliet june karen kate
  katherine kathleen kathryn katie kayla keira kelly kimberly kira kristen kylie laila lara laura lauren layla
  leah leila lena leslie lillian lily linda lisa lola lorena lorraine louise lucia lucy luna lydia mabel
  mackenzie madeline madison maeve maggie maisie mara margaret maria mariana marie marilyn marina marion
  martha mary matilda maya megan melanie melissa mia michelle mila mildred mina miranda miriam molly monica
  naomi natalie natasha nicole nina noelle nora olive olivia paige pamela patricia paula pauline penelope
  phoebe piper poppy priya rachel rebecca regina renee rhea riya rita rosa rosalie rose rosie ruby ruth
  sabrina sadie sally samantha sandra sara sarah savannah scarlett selena serena sharon sheila sienna sofia
  sophia sophie stella stephanie susan suzanne sylvia tamara tanya tara tess tessa theresa tiffany tina
  valentina valerie vanessa vera veronica victoria violet vivian wendy whitney yasmin yvonne zara zoe zoey
`);

export const manNames: ReadonlySet<string> = words(`
  aaron abdul adam adrian ahmed aiden alan albert alberto alejandro alex alexander alfie alfred ali andre
  andrew andy angelo anthony antonio archie arjun arthur austin axel ben benjamin bernard bill blake bob bobby
  bradley brandon brian bruce bryan caleb callum calvin cameron carl carlos carter cedric charles charlie
  chris christian christopher clarence cole colin connor craig curtis cyrus dale damian daniel danny dante
  darius darren dave david dean dennis derek diego dominic don donald douglas duncan dylan eddie edgar eduardo
  edward edwin elias elijah elliot emmanuel enrique eric ernest ethan eugene evan ezra felix fernando finn
  francis frank frankie fred freddie gabriel gareth gary gavin george gerald gilbert gordon graham grant greg
  gregory guy harold harrison harry harvey hassan hector henry herbert hugh hugo ian isaac ivan jack jackson
  jacob jake james jamie jared jason javier jay jeffrey jeremy jerome jesse jim jimmy joe joel john johnny jon
  jonathan jordan jorge jose joseph joshua juan julian justin kai karl keith kenneth kevin kieran kyle lance
  larry lawrence leo leon leonard liam lincoln logan louis lucas luis luke malcolm marco marcus mario mark
  martin mason matthew max michael miguel miles mohammed muhammad nathan neil nicholas noah norman oliver omar
  oscar owen pablo patrick paul pedro peter philip ralph randy raphael ravi ray raymond reuben richard ricky
  robert roberto rodrigo roger roman ronald ross roy rupert russell ryan samuel scott sean sebastian seth
  simon spencer stanley stefan stephen steve steven stuart theo theodore thomas tim timothy toby todd tom
  tommy tony travis trevor tristan tyler victor vincent walter warren wayne william wyatt xavier yusuf zachary
  zane
`);
